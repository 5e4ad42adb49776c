// The host the backend works with: the screen, the main window and the input queue.
#include "user/host.h"
#include "user/common_dialog.h"
#include "gdi/screen.h"
#include "user/input.h"
#include "user/user.h"

namespace user {

namespace {

class UserHost final : public backend::Host {
public:
    const core::Surface& screen() const override { return gdi::screen_surface(); }

    std::optional<core::Rect> main_window_rect() const override
    {
        Window* w = window_of(main_window());
        if (!w)
            return std::nullopt;
        return window_screen_rect(*w);
    }

    std::optional<core::Rect> main_client_rect() const override
    {
        Window* w = window_of(main_window());
        if (!w)
            return std::nullopt;
        return client_screen_rect(*w);
    }

    bool main_window_visible() const override { return IsWindowVisible(main_window()); }
    bool main_window_minimized() const override { return IsIconic(main_window()); }

    std::string main_window_title() const override
    {
        Window* w = window_of(main_window());
        return w ? w->text : std::string();
    }

    void input(const backend::Event& event) override
    {
        if (event.kind == backend::Event::Kind::OpenFileAnswer || event.kind == backend::Event::Kind::PrintAnswer)
            keep_answer(event);
        else
            queue_input(event);
    }
};

}

backend::Host& host()
{
    static UserHost h;
    return h;
}

void notify_main_window_changed() { backend::current().main_window_changed(); }

std::string text_of_name(LPCSTR name)
{
    if (!name)
        return {};
    if (IS_INTRESOURCE(name))
        return std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}

void reset_for_tests()
{
    reset_windows();
    reset_queue();
    reset_timers();
    reset_focus();
    reset_input();
    reset_cursors();
    reset_menus();
    reset_classes();
    reset_open_file_dialog();
}

}
