// Metrics and text extents of the fonts the programs ask for: faces the system lacks, matched by
// their family (roman, swiss, modern); no window takes part.
#include "probe.h"

static void measure(const char* label, int height, int width, int weight, BYTE pitch_and_family, const char* face)
{
    static const char* const texts[] = { "7", "10", "B", "W", "Aa" };
    HDC dc = CreateCompatibleDC(NULL);
    HFONT font = CreateFontA(height, width, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch_and_family, face);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm;
    char line[512];
    int used, i;
    GetTextMetricsA(dc, &tm);
    probe_line("%s: height %d ascent %d descent %d average %d family %02X", label, (int)tm.tmHeight, (int)tm.tmAscent,
               (int)tm.tmDescent, (int)tm.tmAveCharWidth, tm.tmPitchAndFamily & 0xF0);
    used = wsprintfA(line, "%s: widths", label);
    for (i = 0; i < (int)(sizeof texts / sizeof texts[0]); i++) {
        SIZE size;
        GetTextExtentPoint32A(dc, texts[i], lstrlenA(texts[i]), &size);
        used += wsprintfA(line + used, " \"%s\" %d", texts[i], (int)size.cx);
    }
    probe_line("%s", line);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show)
{
    probe_open("font");
    // The counting buttons' digits and the alphabet book's letters: a face no system has, roman.
    measure("counting digits", 28, 15, 400, VARIABLE_PITCH | FF_ROMAN, "Button_Font");
    measure("alphabet letters", 30, 12, 700, VARIABLE_PITCH | FF_ROMAN, "Button_Font");
    measure("roman", 20, 0, 400, VARIABLE_PITCH | FF_ROMAN, "No Such Face");
    measure("swiss", 20, 0, 400, VARIABLE_PITCH | FF_SWISS, "No Such Face");
    measure("modern", 20, 0, 400, FIXED_PITCH | FF_MODERN, "No Such Face");
    return probe_finish(NULL);
}
