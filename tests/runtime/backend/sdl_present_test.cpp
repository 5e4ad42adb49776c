// The sdl window under Xvfb shows exactly the main window's pixels of the screen surface.
#include "png_image.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(SdlPresent, TheWindowShowsTheScreenPixelsAtScaleOne)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v import >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "skipped: no Xvfb (xvfb-run and ImageMagick's import are needed)";
    auto folder = std::filesystem::temp_directory_path() / ("sdl-present-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string dir = folder.string();
    std::string command = "cd '" + dir + "' && xvfb-run -a -s '-screen 0 640x480x24' sh -c '"
        + "BRIMBLE_BACKEND=sdl BRIMBLE_SCALE=1 SDL_AUDIODRIVER=dummy " + SDL_PRESENT_PROBE + " ready & pid=$!; "
        + "for i in $(seq 200); do [ -f ready ] && break; sleep 0.05; done; sleep 0.3; "
        + "import -window root shown.png; kill $pid; wait $pid' >out.txt 2>&1";
    std::system(command.c_str());
    auto shown = brimble::test::read_png(dir + "/shown.png");
    ASSERT_TRUE(shown) << "no picture from Xvfb; see " << dir;

    // The same pattern the probe draws, where its window stands; the desktop around it stays black.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool inside = x >= 100 && x < 300 && y >= 50 && y < 200;
            uint32_t expected = inside ? uint32_t(x * 7919 + y * 104729) & 0xffffff : 0;
            ASSERT_EQ(shown->pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
    std::filesystem::remove_all(folder);
}
