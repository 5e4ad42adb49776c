// Paper names as the print dialog shows them, and pages of several papers turned into one PDF.
#include "print/cups.h"
#include "print/pdf.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

TEST(PaperName, IsTakenFromTheSelfDescribingName)
{
    const std::pair<const char*, const char*> cases[] = {
        { "iso_a4_210x297mm", "A4" },
        { "iso_a5_148x210mm", "A5" },
        { "iso_dl_110x220mm", "DL" },
        { "jis_b5_182x257mm", "B5" },
        { "iso_a4-extra_235.5x322.3mm", "A4-Extra" },
        { "na_letter_8.5x11in", "Letter" },
        { "na_letter_8.5x11in_borderless", "Letter" },
        { "na_index-4x6_4x6in", "Index-4x6" },
        { "oe_photo-l_3.5x5in", "Photo-L" },
        { "jpn_hagaki_100x148mm", "Hagaki" },
        // Names of another form are shown as they are.
        { "A4", "A4" },
        { "custom", "custom" },
        { "odd__name", "odd__name" },
        { "", "" },
    };
    for (auto [media, shown] : cases)
        EXPECT_EQ(print::paper_name(media), shown) << media;
}

// The width and height in points of each page of a PDF, in order.
std::vector<std::pair<double, double>> page_sizes(const std::string& pdf)
{
    std::vector<std::pair<double, double>> out;
    std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it)
        out.push_back({ std::stod((*it)[1]), std::stod((*it)[2]) });
    return out;
}

TEST(PdfWriter, PutsEachPageOnItsOwnPaper)
{
    print::Paper a4 = print::a4_paper();
    print::Paper letter { "Letter", 2550, 3300, 75, 150, 2400, 3000 };
    print::PdfWriter pdf;
    EXPECT_FALSE(pdf.add_page(core::Surface(0, 0, 0xffffff), a4));
    ASSERT_TRUE(pdf.add_page(core::Surface(a4.width, a4.height, 0xff0000), a4));
    ASSERT_TRUE(pdf.add_page(core::Surface(letter.width, letter.height, 0x0000ff), letter));
    EXPECT_EQ(pdf.pages(), 2);
    std::string bytes = pdf.finish();
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
    auto sizes = page_sizes(bytes);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(sizes[0].first, 595.2, 0.5);
    EXPECT_NEAR(sizes[0].second, 841.9, 0.5);
    EXPECT_NEAR(sizes[1].first, 612, 0.5);
    EXPECT_NEAR(sizes[1].second, 792, 0.5);
}

TEST(PdfWriter, WithoutPagesGivesNothing)
{
    print::PdfWriter pdf;
    EXPECT_TRUE(pdf.finish().empty());
}

}
