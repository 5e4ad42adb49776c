// The printing libraries opened on demand: without one of them, or without a function of one, there are
// no printers of either kind, and the reason is said once.
#include "core/settings.h"
#include "print/libraries.h"
#include "print/print.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PrintLibraries : public testing::Test {
protected:
    void SetUp() override
    {
        core::mutable_settings().print_system = core::PrintSystem::Virtual;
        core::mutable_settings().printers = "Sheet";
    }
    void TearDown() override { print::load_libraries_from("libcups.so.2", "libcairo.so.2"); }
};

TEST_F(PrintLibraries, AreOpenedWithEveryFunction)
{
    const print::Libraries* lib = print::libraries();
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(lib->cupsGetDests2, nullptr);
    EXPECT_NE(lib->cairo_surface_write_to_png, nullptr);
    EXPECT_EQ(print::libraries(), lib) << "opened once";
    ASSERT_EQ(print::printers().size(), 1u);
    EXPECT_EQ(print::printers()[0].name, "Sheet");
}

TEST_F(PrintLibraries, WithoutOneThereAreNoPrintersAndTheReasonIsSaidOnce)
{
    struct Case {
        const char* cups;
        const char* cairo;
        const char* why; // as the dynamic loader says it
    };
    const Case cases[] = {
        { "libbrimble-missing.so.2", "libcairo.so.2", "libbrimble-missing.so.2: cannot open shared object file" },
        { "libcups.so.2", "libbrimble-missing.so.2", "libbrimble-missing.so.2: cannot open shared object file" },
        // A library of that name without the functions, as an unrelated or much older one would be.
        { "libcups.so.2", "libm.so.6", "libm.so.6: undefined symbol: cairo_create" },
    };
    for (const Case& c : cases) {
        print::load_libraries_from(c.cups, c.cairo);
        for (auto system : { core::PrintSystem::Virtual, core::PrintSystem::Cups }) {
            core::mutable_settings().print_system = system;
            testing::internal::CaptureStderr();
            EXPECT_EQ(print::libraries(), nullptr) << c.cups << " " << c.cairo;
            EXPECT_TRUE(print::printers().empty()) << c.cups << " " << c.cairo;
            EXPECT_FALSE(print::default_printer()) << c.cups << " " << c.cairo;
            EXPECT_FALSE(print::find_printer("Sheet")) << c.cups << " " << c.cairo;
            std::string said = testing::internal::GetCapturedStderr();
            if (system == core::PrintSystem::Virtual) {
                EXPECT_EQ(said.rfind("brimble: printing is not available: ", 0), 0u) << said;
                EXPECT_NE(said.find(c.why), std::string::npos) << said;
                EXPECT_EQ(said.find("brimble:", 1), std::string::npos) << "said once: " << said;
            } else {
                EXPECT_EQ(said, "") << "said once: " << said;
            }
        }
    }

    // With the libraries back, so are the printers.
    core::mutable_settings().print_system = core::PrintSystem::Virtual;
    print::load_libraries_from("libcups.so.2", "libcairo.so.2");
    EXPECT_EQ(print::printers().size(), 1u);
}

}
