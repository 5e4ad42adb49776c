// Fonts realised from LOGFONTA requests: the TrueType face that draws them and its glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace gdi {

struct Glyph {
    int advance { 0 };
    int left { 0 };   // from the pen position to the bitmap's left edge
    int top { 0 };    // from the baseline up to the bitmap's top edge
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> coverage; // width x height, 0 .. 255
};

// Reads fontconfig's configuration and finds the faces of the families in the background; a
// font asked for meanwhile waits only for what it needs.
void start_font_matching();

class RealizedFont {
public:
    // The face and size for a request; never fails: without a usable face, glyphs are empty
    // and the metrics follow the request.
    static std::shared_ptr<RealizedFont> realize(const LOGFONTA& request);
    ~RealizedFont();

    // The glyph of a character of the ANSI code page.
    const Glyph& glyph(unsigned char c);
    const TEXTMETRICA& metrics() const { return m_metrics; }
    const std::string& face_name() const { return m_face_name; }
    int height() const { return m_metrics.tmHeight; }
    int ascent() const { return m_metrics.tmAscent; }

private:
    RealizedFont() = default;
    void load_glyph(unsigned char c);

    struct Face;
    std::unique_ptr<Face> m_face;
    TEXTMETRICA m_metrics {};
    std::string m_face_name;
    bool m_monochrome { false };
    bool m_embolden { false };
    std::array<std::unique_ptr<Glyph>, 256> m_glyphs;
};

}
