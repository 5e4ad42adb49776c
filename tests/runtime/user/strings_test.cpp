// Strings of USER: wsprintfA's forms, LoadStringA, case conversion and DrawTextA's measuring.
#include "user_fixture.h"
#include <cstring>

using namespace usertest;

class StringsTest : public UserTest { };

TEST_F(StringsTest, WsprintfForms)
{
    char buffer[1100];
    EXPECT_EQ(wsprintfA(buffer, "%d|%u|%x|%X|%c|%s|%ld", -12, 7u, 255u, 255u, 'z', "abc", 40L), 20);
    EXPECT_STREQ(buffer, "-12|7|ff|FF|z|abc|40");
    wsprintfA(buffer, "[%5d][%-4d][%03d][%.2s][%%]", 42, 7, 5, "xyz");
    EXPECT_STREQ(buffer, "[   42][7   ][005][xy][%]");
    wsprintfA(buffer, "s%d.bmp", 10);
    EXPECT_STREQ(buffer, "s10.bmp");
    // The output stops at Win32's limit of 1024 characters, terminator included.
    std::string big(2000, 'a');
    EXPECT_EQ(wsprintfA(buffer, "%s", big.c_str()), 1023);
    EXPECT_EQ(std::strlen(buffer), 1023u);
}

TEST_F(StringsTest, LoadStringReadsBlocksAndTruncates)
{
    char buffer[8];
    EXPECT_EQ(LoadStringA(nullptr, 20, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "tree");
    EXPECT_EQ(LoadStringA(nullptr, 37, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "s4");
    EXPECT_EQ(LoadStringA(nullptr, 20, buffer, 3), 2);
    EXPECT_STREQ(buffer, "tr");
    EXPECT_EQ(LoadStringA(nullptr, 21, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadStringA(nullptr, 999, buffer, sizeof buffer), 0);
}

TEST_F(StringsTest, CaseConversion)
{
    char text[] = "Quibbet 2";
    EXPECT_STREQ(CharUpperA(text), "QUIBBET 2");
    EXPECT_STREQ(CharLowerA(text), "quibbet 2");
}

TEST_F(StringsTest, DrawTextMeasuresLinesAndWraps)
{
    HDC hdc = GetDC(nullptr);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    RECT r { 0, 0, 1000, 0 };
    EXPECT_EQ(DrawTextA(hdc, "one\ntwo\n\nfour", -1, &r, DT_CALCRECT), 4 * tm.tmHeight);
    EXPECT_EQ(r.bottom, 4 * tm.tmHeight);
    SIZE word;
    GetTextExtentPoint32A(hdc, "word", 4, &word);
    RECT narrow { 0, 0, word.cx + 2, 0 };
    DrawTextA(hdc, "word word word", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.bottom, 3 * tm.tmHeight);
    RECT single { 0, 0, 1000, 0 };
    DrawTextA(hdc, "a&b\nc", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single.bottom, tm.tmHeight);
    // A wrapped text that needs less than the width narrows the rectangle to its widest line,
    // and the spaces that start a paragraph stay; the space at a break goes.
    SIZE indented, two;
    GetTextExtentPoint32A(hdc, "  word", 6, &indented);
    GetTextExtentPoint32A(hdc, "word word", 9, &two);
    RECT wide { 0, 0, 1000, 0 };
    DrawTextA(hdc, "  word", -1, &wide, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wide.right, indented.cx);
    RECT lines { 0, 0, two.cx, 0 };
    DrawTextA(hdc, "word word word", -1, &lines, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(lines.right, two.cx);
    EXPECT_EQ(lines.bottom, 2 * tm.tmHeight);
    ReleaseDC(nullptr, hdc);
}
