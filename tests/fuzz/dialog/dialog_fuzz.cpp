// Feeds arbitrary bytes as a dialog template: what the reader accepts becomes a modeless dialog
// over a main window, is painted, walked with the dialog manager's keys (Tab, arrows, Space,
// Return, Escape, mnemonics) and destroyed. Nothing here waits for input: a loop that would is a
// hang the fuzzer reports as a timeout.
#include "../fuzz_target.h"
#include "backend/backend.h"
#include "core/settings.h"
#include "user/user.h"
#include <cstdint>
#include <memory>
#include <windows.h>

namespace {

// A machine with nothing on it: the clock stands still and no input ever comes.
class QuietBackend final : public backend::Backend {
public:
    void start(backend::Host&) override { }
    uint32_t now() const override { return 0; }
    void wait(std::optional<uint32_t>) override { }
    void poll() override { }
    void block(uint32_t) override { }
    void screen_changed(const core::Rect&) override { }
    void main_window_changed() override { }
    void set_cursor(const backend::CursorImage*) override { }
    void set_icon(const backend::CursorImage*) override { }
    bool open_audio(backend::AudioSource*, int) override { return false; }
    backend::AudioTiming audio_timing() const override { return backend::AudioTiming::Clocked; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int code) override { std::exit(code); }
};

HWND owner;

INT_PTR CALLBACK dialog_proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

void set_up_once()
{
    if (owner)
        return;
    backend::set_current(std::make_unique<QuietBackend>());
    core::Settings& s = core::mutable_settings();
    s.backend = core::BackendKind::Headless;
    s.screen_width = 640;
    s.screen_height = 480;
    WNDCLASSA wc {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "FuzzOwner";
    RegisterClassA(&wc);
    owner = CreateWindowExA(0, "FuzzOwner", "OWNER", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 640, 480,
        nullptr, nullptr, nullptr, nullptr);
}

void pump()
{
    MSG msg;
    for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); i++) {
        if (msg.message == WM_QUIT)
            continue;
        DispatchMessageA(&msg);
    }
}

void press(HWND dialog, UINT message, WPARAM key)
{
    if (!IsWindow(dialog))
        return;
    MSG msg {};
    msg.hwnd = GetFocus() ? GetFocus() : dialog;
    msg.message = message;
    msg.wParam = key;
    msg.lParam = 1;
    if (!IsDialogMessageA(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    pump();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    set_up_once();
    HWND dialog = user::create_dialog_from_bytes(nullptr, { data, size }, owner, dialog_proc, 0);
    if (!dialog)
        return 0;
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    pump();
    for (WPARAM key : { VK_TAB, VK_TAB, VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT, VK_SPACE, VK_RETURN, VK_ESCAPE })
        press(dialog, WM_KEYDOWN, key);
    // Mnemonics: the templates' "&OK" and "&Cancel" answer to these.
    press(dialog, WM_CHAR, 'o');
    press(dialog, WM_CHAR, 'c');
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    pump();
    return 0;
}
