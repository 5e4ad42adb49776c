// The string functions and MulDiv.
#include "kernel_fixture.h"
#include <windows.h>

using namespace kernel_test;

namespace {

TEST(Strings, MulDivRoundsAndRefuses)
{
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        { 10, 3, 4, 8 },          // 7.5 rounds away from zero
        { -10, 3, 4, -8 },
        { 10, -3, -4, 8 },
        { 7, 1, 3, 2 },
        { 0x40000000, 4, 2, -1 }, // does not fit
        { 5, 5, 0, -1 },
        { 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected) << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(Strings, CopiesAndComparisons)
{
    char buffer[6];
    EXPECT_EQ(lstrcpynA(buffer, "abcdefgh", sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "abcde");
    lstrcpyA(buffer, "ab");
    lstrcatA(buffer, "cd");
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(lstrlenA(buffer), 4);
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrcmpiA("ABMP.dll", "abmp.DLL"), 0);
    EXPECT_LT(lstrcmpiA("a", "B"), 0);
    EXPECT_GT(lstrcmpA("b", "a"), 0);
    EXPECT_EQ(lstrcmpA(nullptr, ""), 0);
}

TEST(Strings, TimeComesFromTheClock)
{
    kernel_test::ClockBackend* clock = new kernel_test::ClockBackend;
    backend::set_current(std::unique_ptr<backend::Backend>(clock));
    DWORD before = GetTickCount();
    Sleep(250);
    EXPECT_EQ(GetTickCount() - before, 250u);
    backend::set_current(nullptr);
}

}
