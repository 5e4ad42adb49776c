// The GDI tests' entry: a backend that only records what changed on the screen.
#include "gdi_test.h"

namespace gdi_test {

std::vector<core::Rect>& screen_changes()
{
    static std::vector<core::Rect> changes;
    return changes;
}

namespace {

class RecordingBackend final : public backend::Backend {
public:
    void start(backend::Host&) override { }
    uint32_t now() const override { return 0; }
    void wait(std::optional<uint32_t>) override { }
    void poll() override { }
    void block(uint32_t) override { }
    void screen_changed(const core::Rect& dirty) override { screen_changes().push_back(dirty); }
    void main_window_changed() override { }
    void set_cursor(const backend::CursorImage*) override { }
    void set_icon(const backend::CursorImage*) override { }
    bool open_audio(backend::AudioSource*, int) override { return false; }
    backend::AudioTiming audio_timing() const override { return backend::AudioTiming::Clocked; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int code) override { std::exit(code); }
};

}

}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    backend::set_current(std::make_unique<gdi_test::RecordingBackend>());
    return RUN_ALL_TESTS();
}
