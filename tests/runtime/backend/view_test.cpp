// The sdl window's view of the screen: zoomed drawing of a changed part, the screen's edge, the
// bands around a view placed at an offset, mouse positions mapped back, and full screen.
#include "backend/sdl/view.h"
#include <gtest/gtest.h>
#include <vector>

using backend::sdl::View;

namespace {

constexpr uint32_t opaque = 0xff000000;

// A 6 x 4 screen whose pixel (x, y) is 0x0000XY.
core::Surface numbered_screen()
{
    core::Surface s(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            s.set_pixel(x, y, uint32_t(x * 16 + y));
    return s;
}

TEST(SdlView, ZoomedPartLandsOnItsBlocksAndNothingElse)
{
    core::Surface screen = numbered_screen();
    View v { { 1, 1, 5, 4 }, 3, {}, 12, 9 };
    std::vector<uint32_t> window(12 * 9, 0x11111111);
    // Screen pixels (2, 1) to (4, 3) changed: window columns 3..8, rows 0..5.
    backend::sdl::draw_zoomed(screen, v, { 2, 1, 4, 3 }, window.data(), 12);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            bool drawn = x >= 3 && x < 9 && y < 6;
            uint32_t expected = drawn ? (uint32_t((1 + x / 3) * 16 + (1 + y / 3)) | opaque) : 0x11111111u;
            EXPECT_EQ(window[size_t(y) * 12 + size_t(x)], expected) << x << ", " << y;
        }
}

TEST(SdlView, OffTheScreenShowsTheBackgroundAndTheWindowEdgeClips)
{
    core::Surface screen = numbered_screen();
    // The main window hangs off the screen's right edge by two pixels.
    View v { { 4, 0, 8, 2 }, 2, {}, 7, 4 };
    std::vector<uint32_t> window(7 * 4, 0);
    backend::sdl::draw_zoomed(screen, v, v.shown, window.data(), 7);
    EXPECT_EQ(window[0], uint32_t(4 * 16 + 0) | opaque);
    EXPECT_EQ(window[3 * 7 + 3], uint32_t(5 * 16 + 1) | opaque);
    EXPECT_EQ(window[4], core::screen_background | opaque);
    EXPECT_EQ(window[3 * 7 + 6], core::screen_background | opaque);
}

TEST(SdlView, BandsAroundAnOffsetViewAndMouseMappedBack)
{
    View v { { 10, 20, 12, 21 }, 2, { 3, 1 }, 9, 4 };
    std::vector<uint32_t> window(9 * 4, 0);
    backend::sdl::fill_outside(v, window.data(), 9);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) {
            bool inside = x >= 3 && x < 7 && y >= 1 && y < 3;
            EXPECT_EQ(window[size_t(y) * 9 + size_t(x)], inside ? 0u : (core::screen_background | opaque)) << x << ", " << y;
        }
    struct Case {
        core::Point window, screen;
    };
    const Case cases[] = { { { 3, 1 }, { 10, 20 } }, { { 6, 2 }, { 11, 20 } }, { { 2, 0 }, { 9, 19 } }, { { 0, 0 }, { 8, 19 } } };
    for (const Case& c : cases)
        EXPECT_EQ(v.to_screen(c.window), c.screen) << c.window.x << ", " << c.window.y;
    EXPECT_EQ(v.to_window({ 11, 20, 12, 21 }).left, 5);
}

TEST(SdlView, FullScreenIsTheLargestWholeZoomOf640x480CentredOnBlack)
{
    struct Case {
        int width, height; // the display
        core::Rect shown;  // the main window
        int zoom;
        core::Point offset;
    } cases[] = {
        { 1920, 1080, { 160, 30, 800, 510 }, 2, { 320, 60 } },
        { 1600, 1200, { 0, 0, 640, 480 }, 2, { 160, 120 } },
        { 1280, 1024, { 0, 0, 640, 480 }, 2, { 0, 32 } },
        { 2560, 1440, { 0, 0, 640, 480 }, 3, { 320, 0 } },
        { 1279, 959, { 0, 0, 640, 480 }, 1, { 319, 239 } },
        { 640, 480, { 0, 0, 640, 480 }, 1, { 0, 0 } },
        // A smaller window is centred at the same zoom; a display smaller than the world crops it.
        { 1920, 1080, { 3, 12, 637, 467 }, 2, { 326, 85 } },
        { 600, 400, { 0, 0, 640, 480 }, 1, { -20, -40 } },
    };
    for (const Case& c : cases) {
        View v = backend::sdl::full_screen_view(c.shown, c.width, c.height);
        EXPECT_EQ(v.zoom, c.zoom) << c.width << "x" << c.height;
        EXPECT_EQ(v.offset, c.offset) << c.width << "x" << c.height;
        // Every display pixel of the picture maps back to the screen pixel it shows, and back.
        for (core::Point p : { core::Point { 0, 0 }, { c.shown.width() - 1, c.shown.height() - 1 }, { 215, 160 } }) {
            core::Point screen { c.shown.left + p.x, c.shown.top + p.y };
            core::Rect block = v.to_window({ screen.x, screen.y, screen.x + 1, screen.y + 1 });
            EXPECT_EQ(block.width(), c.zoom);
            EXPECT_EQ(v.to_screen({ block.left, block.top }), screen);
            EXPECT_EQ(v.to_screen({ block.right - 1, block.bottom - 1 }), screen);
            EXPECT_EQ(v.to_screen({ block.left - 1, block.top }).x, screen.x - 1);
        }
    }
    // The bands are black, not the screen's background.
    View v = backend::sdl::full_screen_view({ 0, 0, 2, 1 }, 8, 6);
    std::vector<uint32_t> window(8 * 6, 0x11111111);
    backend::sdl::fill_outside(v, window.data(), 8);
    EXPECT_EQ(window[0], opaque);
    EXPECT_EQ(window[5 * 8 + 7], opaque);
}

}
