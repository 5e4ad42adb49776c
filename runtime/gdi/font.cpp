// Font matching through fontconfig and glyph rendering through FreeType; CreateFontA and CreateFontIndirectA.
#include "gdi/font.h"
#include "gdi/objects.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <map>
#include <mutex>
#include <thread>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace gdi {

struct RealizedFont::Face {
    FT_Face face { nullptr };
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

RealizedFont::~RealizedFont() = default;

namespace {

FT_Library freetype()
{
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            l = nullptr;
        return l;
    }();
    return library;
}

// Gui stands for the system's own interface faces (System, MS Sans Serif and the like).
enum class Family { Sans, Serif, Mono, Gui };

// The Windows faces each family falls back to; fontconfig's metric aliases give the faces drawn
// to their metrics (Liberation Serif, Sans and Mono), or its nearest face where those are missing.
const char* family_name(Family f)
{
    switch (f) {
    case Family::Serif:
        return "Times New Roman";
    case Family::Mono:
        return "Courier New";
    case Family::Gui:
        return "DejaVu Sans";
    default:
        return "Arial";
    }
}

std::string lowercase(const char* s, size_t max)
{
    std::string out;
    for (size_t i = 0; i < max && s[i]; ++i)
        out += char(std::tolower(static_cast<unsigned char>(s[i])));
    return out;
}

// Windows face names the programs may ask for, and the faces that stand in for them; any other
// name is matched by the request's pitch and family, as Windows does for a face it lacks.
Family family_for(const LOGFONTA& log)
{
    struct Known {
        const char* name;
        Family family;
    };
    static constexpr Known known[] = {
        { "dejavu sans", Family::Gui },
        { "arial", Family::Sans }, { "helvetica", Family::Sans }, { "ms sans serif", Family::Gui },
        { "ms shell dlg", Family::Gui }, { "system", Family::Gui }, { "tahoma", Family::Gui },
        { "verdana", Family::Gui }, { "times new roman", Family::Serif }, { "times", Family::Serif },
        { "ms serif", Family::Serif }, { "tms rmn", Family::Serif }, { "courier new", Family::Mono },
        { "courier", Family::Mono }, { "fixedsys", Family::Mono }, { "terminal", Family::Mono },
        { "lucida console", Family::Mono },
    };
    std::string name = lowercase(log.lfFaceName, LF_FACESIZE);
    for (auto& k : known)
        if (name == k.name)
            return k.family;
    int pitch = log.lfPitchAndFamily & 0x03;
    int family = log.lfPitchAndFamily & 0xf0;
    if (pitch == FIXED_PITCH || family == FF_MODERN)
        return Family::Mono;
    if (family == FF_ROMAN)
        return Family::Serif;
    return Family::Sans;
}

struct FontFile {
    std::string path;
    int index { 0 };
};

// Fontconfig's configuration and cache, read once (tens of milliseconds).
bool fontconfig_ready()
{
    static bool initialised = [] {
        if (!FcInit())
            return false;
        // Fontconfig keeps its configuration until FcFini; the faces found are copied paths, so it may go at exit.
        std::atexit(FcFini);
        return true;
    }();
    return initialised;
}

std::optional<FontFile> find_file(Family family, bool bold, bool italic)
{
    static std::mutex lock;
    static std::map<int, std::optional<FontFile>> cache;
    int key = int(family) * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    std::lock_guard guard(lock);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<FontFile> found;
    if (fontconfig_ready()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_name(family)));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                found = FontFile { reinterpret_cast<const char*>(file), index };
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    cache[key] = found;
    return found;
}

// The ANSI code page's characters 0x80 .. 0x9f; the rest are Latin-1.
uint32_t unicode_of(unsigned char c)
{
    static constexpr uint16_t high[32] = {
        0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
        0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
    };
    return c >= 0x80 && c < 0xa0 ? high[c - 0x80] : c;
}

}

void start_font_matching()
{
    // Beside the start of the program, so that its first text need not wait for fontconfig.
    std::thread([] {
        for (Family family : { Family::Gui, Family::Serif, Family::Sans, Family::Mono })
            for (bool bold : { false, true })
                find_file(family, bold, false);
    }).detach();
}

std::shared_ptr<RealizedFont> RealizedFont::realize(const LOGFONTA& request)
{
    std::shared_ptr<RealizedFont> font(new RealizedFont);
    bool bold = request.lfWeight >= FW_SEMIBOLD;
    bool italic = request.lfItalic != 0;
    Family family = family_for(request);
    font->m_monochrome = request.lfQuality == NONANTIALIASED_QUALITY;
    font->m_face_name = family_name(family);

    TEXTMETRICA& tm = font->m_metrics;
    tm.tmWeight = request.lfWeight ? request.lfWeight : FW_NORMAL;
    tm.tmItalic = italic;
    tm.tmUnderlined = request.lfUnderline;
    tm.tmStruckOut = request.lfStrikeOut;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xff;
    tm.tmDefaultChar = 0x1f;
    tm.tmBreakChar = 0x20;
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    // TrueType, and variable pitch unless fixed (the bit is set for variable pitch, as Windows has it).
    tm.tmPitchAndFamily = BYTE((family == Family::Mono ? 0 : 1) | 0x04 | (family == Family::Serif ? FF_ROMAN : family == Family::Mono ? FF_MODERN : FF_SWISS));

    int cell = request.lfHeight > 0 ? int(request.lfHeight) : 0;
    int em = request.lfHeight < 0 ? -int(request.lfHeight) : 0;
    if (!cell && !em)
        cell = 16;

    auto file = find_file(family, bold, italic);
    FT_Face face = nullptr;
    if (file && freetype() && FT_New_Face(freetype(), file->path.c_str(), file->index, &face) == 0 && FT_IS_SCALABLE(face)) {
        font->m_face = std::make_unique<Face>();
        font->m_face->face = face;
        if (face->family_name)
            font->m_face_name = face->family_name;
        font->m_embolden = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
        double upem = face->units_per_EM;
        double win_ascent = face->ascender, win_descent = -face->descender;
        double avg = upem / 2;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                win_ascent = os2->usWinAscent;
                win_descent = os2->usWinDescent;
            }
            if (os2->xAvgCharWidth > 0)
                avg = os2->xAvgCharWidth;
        }
        double line_gap = 0;
        if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA)))
            line_gap = hhea->Line_Gap;
        // A cell height is met by the whole pixel size nearest it, so the cell can come out a
        // pixel smaller than asked, as Windows' own mapping does (28 gives 27 in a Times face).
        double ppem = cell ? double(std::max(1L, std::lround(cell * upem / (win_ascent + win_descent)))) : em;
        int ascent = int(std::lround(win_ascent * ppem / upem));
        int height = ascent + int(std::lround(win_descent * ppem / upem));
        double natural_width = avg * ppem / upem;
        double ppem_x = ppem;
        int average = int(std::lround(natural_width));
        if (request.lfWidth > 0 && natural_width > 0) {
            // The requested average width scales the glyphs horizontally.
            ppem_x = ppem * request.lfWidth / natural_width;
            average = int(request.lfWidth);
        }
        // Glyphs are hinted at the square size and then widened, so each advance is a whole pixel
        // count of that size scaled, as Windows measures a font of a given width.
        FT_Set_Char_Size(face, FT_F26Dot6(std::lround(ppem * 64)), FT_F26Dot6(std::lround(ppem * 64)), 72, 72);
        if (ppem_x != ppem) {
            FT_Matrix widen { FT_Fixed(std::lround(ppem_x / ppem * 65536)), 0, 0, 0x10000 };
            FT_Set_Transform(face, &widen, nullptr);
        }
        tm.tmHeight = height;
        tm.tmAscent = ascent;
        tm.tmDescent = height - ascent;
        tm.tmInternalLeading = std::max(0, height - int(std::lround(ppem)));
        tm.tmExternalLeading = int(std::lround(line_gap * ppem / upem));
        tm.tmAveCharWidth = std::max(1, average);
        tm.tmMaxCharWidth = std::max(tm.tmAveCharWidth, LONG(std::lround(double(face->max_advance_width) * ppem_x / upem)));
    } else {
        if (face)
            FT_Done_Face(face);
        int height = cell ? cell : em + em / 4;
        tm.tmHeight = height;
        tm.tmAscent = height * 4 / 5;
        tm.tmDescent = height - tm.tmAscent;
        tm.tmAveCharWidth = request.lfWidth > 0 ? request.lfWidth : std::max(1, height / 2);
        tm.tmMaxCharWidth = tm.tmAveCharWidth;
    }
    return font;
}

const Glyph& RealizedFont::glyph(unsigned char c)
{
    if (!m_glyphs[c])
        load_glyph(c);
    return *m_glyphs[c];
}

void RealizedFont::load_glyph(unsigned char c)
{
    auto g = std::make_unique<Glyph>();
    g->advance = m_metrics.tmAveCharWidth;
    FT_Face face = m_face ? m_face->face : nullptr;
    FT_Int32 flags = m_monochrome ? (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) : FT_LOAD_TARGET_NORMAL;
    if (face && FT_Load_Char(face, unicode_of(c), FT_LOAD_DEFAULT | flags) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (m_embolden)
            FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, m_monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
            FT_Bitmap& b = slot->bitmap;
            g->advance = int((slot->advance.x + 32) >> 6);
            g->left = slot->bitmap_left;
            g->top = slot->bitmap_top;
            g->width = int(b.width);
            g->height = int(b.rows);
            g->coverage.resize(size_t(g->width) * size_t(g->height));
            for (int y = 0; y < g->height; ++y) {
                const uint8_t* row = b.buffer + y * b.pitch;
                for (int x = 0; x < g->width; ++x) {
                    uint8_t v = b.pixel_mode == FT_PIXEL_MODE_MONO ? (((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0) : row[x];
                    g->coverage[size_t(y) * size_t(g->width) + size_t(x)] = v;
                }
            }
        }
    }
    m_glyphs[c] = std::move(g);
}

RealizedFont& Font::realized()
{
    if (m_realized)
        return *m_realized;
    // Programs create the same fonts again and again (one per paint), so equal requests share one face.
    static std::map<std::string, std::weak_ptr<RealizedFont>> realized_fonts;
    LOGFONTA key_log = m_log;
    size_t name_length = strnlen(key_log.lfFaceName, LF_FACESIZE);
    std::memset(key_log.lfFaceName + name_length, 0, LF_FACESIZE - name_length);
    std::string key(reinterpret_cast<const char*>(&key_log), sizeof key_log);
    auto& slot = realized_fonts[key];
    m_realized = slot.lock();
    if (!m_realized) {
        m_realized = RealizedFont::realize(m_log);
        slot = m_realized;
    }
    return *m_realized;
}

}

using namespace gdi;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font)
        return nullptr;
    LOGFONTA log = *font;
    log.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(core::handles().add(std::make_unique<Font>(log)));
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision, DWORD clip_precision,
                         DWORD quality, DWORD pitch_and_family, LPCSTR face_name)
{
    LOGFONTA log {};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = BYTE(italic);
    log.lfUnderline = BYTE(underline);
    log.lfStrikeOut = BYTE(strike_out);
    log.lfCharSet = BYTE(char_set);
    log.lfOutPrecision = BYTE(out_precision);
    log.lfClipPrecision = BYTE(clip_precision);
    log.lfQuality = BYTE(quality);
    log.lfPitchAndFamily = BYTE(pitch_and_family);
    if (face_name)
        std::strncpy(log.lfFaceName, face_name, LF_FACESIZE - 1);
    return CreateFontIndirectA(&log);
}
