// The sdl window under Xvfb shows exactly the main window's pixels of the screen surface, each
// one a zoom x zoom block of the display.
#include "png_image.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Zoom {
    int scale;
    const char* display; // the Xvfb screen
    int width, height;
};

TEST(SdlPresent, TheWindowShowsTheScreenPixelsZoomed)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v import >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "skipped: no Xvfb (xvfb-run and ImageMagick's import are needed)";
    const Zoom zooms[] = { { 1, "640x480x24", 640, 480 }, { 2, "1280x1024x24", 1280, 1024 }, { 3, "1024x768x24", 1024, 768 } };
    for (const Zoom& z : zooms) {
        auto folder = std::filesystem::temp_directory_path() / ("sdl-present-" + std::to_string(getpid()) + "-" + std::to_string(z.scale));
        std::filesystem::create_directories(folder);
        std::string dir = folder.string();
        std::string command = "cd '" + dir + "' && xvfb-run -a -s '-screen 0 " + z.display + "' sh -c '"
            + "BRIMBLE_BACKEND=sdl BRIMBLE_SCALE=" + std::to_string(z.scale) + " BRIMBLE_CONF=none SDL_AUDIODRIVER=dummy "
            + SDL_PRESENT_PROBE
            + " ready & pid=$!; for i in $(seq 200); do [ -f ready ] && break; sleep 0.05; done; sleep 0.3; "
            + "import -window root shown.png; kill $pid; wait $pid' >out.txt 2>&1";
        std::system(command.c_str());
        auto shown = brimble::test::read_png(dir + "/shown.png");
        ASSERT_TRUE(shown) << "no picture from Xvfb at zoom " << z.scale << "; see " << dir;

        // The pattern the probe draws, where its window stands (screen 100, 50 to 300, 200), each
        // pixel zoomed; the desktop around it stays black.
        int differing = 0;
        for (int y = 0; y < z.height; ++y) {
            for (int x = 0; x < z.width; ++x) {
                int sx = x / z.scale, sy = y / z.scale;
                bool inside = sx >= 100 && sx < 300 && sy >= 50 && sy < 200;
                uint32_t expected = inside ? uint32_t(sx * 7919 + sy * 104729) & 0xffffff : 0;
                if (shown->pixel(x, y) != expected && differing++ == 0)
                    ADD_FAILURE() << "zoom " << z.scale << ": first difference at " << x << ", " << y;
            }
        }
        EXPECT_EQ(differing, 0) << "zoom " << z.scale;
        if (!differing)
            std::filesystem::remove_all(folder);
    }
}

}
