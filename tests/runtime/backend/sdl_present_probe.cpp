// Opens the sdl backend on a fake host whose screen holds a known pattern, shows its main window,
// says "ready" once the frame is presented, and idles until the test has looked at the display.
#include "backend/sdl/sdl_backend.h"
#include "core/settings.h"
#include <cstdio>

using namespace backend;

namespace {

class PatternHost final : public Host {
public:
    PatternHost()
        : m_screen(640, 480, 0x336699)
    {
        for (int y = 50; y < 200; ++y)
            for (int x = 100; x < 300; ++x)
                m_screen.set_pixel(x, y, uint32_t(x * 7919 + y * 104729) & 0xffffff);
    }
    const core::Surface& screen() const override { return m_screen; }
    std::optional<core::Rect> main_window_rect() const override { return core::Rect { 100, 50, 300, 200 }; }
    std::optional<core::Rect> main_client_rect() const override { return core::Rect { 103, 72, 297, 197 }; }
    bool main_window_visible() const override { return true; }
    bool main_window_minimized() const override { return false; }
    std::string main_window_title() const override { return "probe"; }
    void input(const Event& event) override
    {
        if (event.kind == Event::Kind::Close)
            closed = true;
    }
    bool closed { false };

private:
    core::Surface m_screen;
};

}

int main(int argc, char** argv)
{
    core::init_settings(argv[0]);
    if (core::settings().backend != core::BackendKind::Sdl)
        return 2;
    auto sdl = sdl::SdlBackend::create();
    if (!sdl)
        return 3;
    PatternHost host;
    Backend& b = *sdl;
    set_current(std::move(sdl));
    b.start(host);
    b.screen_changed(host.screen().bounds());
    b.wait(b.now() + 50);
    if (FILE* ready = std::fopen(argc > 1 ? argv[1] : "ready", "w"))
        std::fclose(ready);
    // The test ends the probe with SIGTERM, which SDL turns into the close request.
    for (int i = 0; i < 100 && !host.closed; ++i)
        b.wait(b.now() + 100);
    b.end_run(0);
}
