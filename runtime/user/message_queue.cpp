// The message queue: posted messages, then input, then WM_PAINT, then WM_TIMER, as Win32 orders them.
#include "backend/backend.h"
#include "core/clock.h"
#include "core/event_log.h"
#include "core/scheduler.h"
#include "user/user.h"
#include <algorithm>
#include <deque>

namespace user {

namespace {

struct Queue {
    std::deque<MSG> posted;
    std::deque<backend::Event> input;
    bool quit { false };
    int quit_code { 0 };
    DWORD last_time { 0 };
    DWORD last_pos { 0 };
};

Queue& queue()
{
    static Queue q;
    return q;
}

bool in_range(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool for_window(HWND msg_hwnd, HWND filter)
{
    if (filter == reinterpret_cast<HWND>(-1))
        return msg_hwnd == nullptr;
    return !filter || msg_hwnd == filter || is_descendant(filter, msg_hwnd);
}

void stamp(MSG* msg)
{
    core::Point p = cursor_position();
    msg->pt = { p.x, p.y };
    if (!msg->time)
        msg->time = core::elapsed_ms();
}

enum class Taken { None, Message, Again };

Taken take_input(MSG* out, HWND filter, UINT first, UINT last, bool remove)
{
    auto& q = queue();
    bool unfiltered = !filter && first == 0 && last == 0;
    for (size_t i = 0; i < q.input.size();) {
        backend::Event event = q.input[i];
        if (!is_window_input(event)) {
            if (unfiltered && remove) {
                q.input.erase(q.input.begin() + long(i));
                handle_host_event(event);
                // The loop that took it gets a WM_NULL, so that a modal loop sees what the event ended.
                *out = {};
                out->message = WM_NULL;
                out->time = event.time;
                return Taken::Message;
            }
            ++i;
            continue;
        }
        std::optional<MSG> preview = translate_input(event, true);
        if (!preview) {
            if (remove)
                q.input.erase(q.input.begin() + long(i));
            else
                ++i;
            continue;
        }
        if (!for_window(preview->hwnd, filter) || !in_range(preview->message, first, last)) {
            ++i;
            continue;
        }
        if (!remove) {
            *out = *preview;
            return Taken::Message;
        }
        q.input.erase(q.input.begin() + long(i));
        std::optional<MSG> msg = translate_input(event, false);
        if (msg) {
            *out = *msg;
            return Taken::Message;
        }
        return Taken::Again;
    }
    return Taken::None;
}

}

void post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    MSG msg {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wparam;
    msg.lParam = lparam;
    stamp(&msg);
    queue().posted.push_back(msg);
}

namespace {

bool is_key_of(const backend::Event& e, int vk)
{
    return (e.kind == backend::Event::Kind::KeyDown || e.kind == backend::Event::Kind::KeyUp) && (e.vk & 0xff) == vk;
}

// Where the last queued key event of `vk` before `end` stands, or the queue's size without one.
size_t last_key_event(const std::deque<backend::Event>& input, size_t end, int vk)
{
    for (size_t i = end; i-- > 0;) {
        if (is_key_of(input[i], vk))
            return i;
    }
    return input.size();
}

// Whether key `vk` is down once the queued events before `end` are taken.
bool down_before(const std::deque<backend::Event>& input, size_t end, int vk)
{
    size_t at = last_key_event(input, end, vk);
    if (at == input.size())
        return GetKeyState(vk) < 0;
    return input[at].kind == backend::Event::Kind::KeyDown;
}

}

void queue_input(const backend::Event& event)
{
    auto& input = queue().input;
    // Autorepeats that come while an earlier one still waits become that one's repeat count, as on
    // Win32: a key held while the program is busy (a word spoken, a note played) then gives one
    // more press when the program looks again, not every repeat it missed, long after the key is up.
    if (event.kind == backend::Event::Kind::KeyDown) {
        int vk = event.vk & 0xff;
        size_t at = last_key_event(input, input.size(), vk);
        if (at != input.size() && input[at].kind == backend::Event::Kind::KeyDown && down_before(input, at, vk)
            && input[at].modifiers == event.modifiers && input[at].character == event.character) {
            input[at].repeat_count = std::min(input[at].repeat_count + event.repeat_count, 0xFFFF);
            return;
        }
    }
    input.push_back(event);
}

bool peek(MSG* msg, HWND filter, UINT first, UINT last, UINT flags)
{
    auto& q = queue();
    bool remove = flags & PM_REMOVE;
    for (;;) {
        core::run_scheduled(core::elapsed_ms());
        auto it = std::find_if(q.posted.begin(), q.posted.end(),
            [&](const MSG& m) { return for_window(m.hwnd, filter) && in_range(m.message, first, last); });
        if (it != q.posted.end()) {
            *msg = *it;
            if (remove)
                q.posted.erase(it);
            break;
        }
        if (q.quit && in_range(WM_QUIT, first, last)) {
            *msg = {};
            msg->message = WM_QUIT;
            msg->wParam = WPARAM(q.quit_code);
            stamp(msg);
            if (remove)
                q.quit = false;
            break;
        }
        Taken taken = take_input(msg, filter, first, last, remove);
        if (taken == Taken::Message)
            break;
        if (taken == Taken::Again)
            continue;
        if (in_range(WM_PAINT, first, last) && filter != reinterpret_cast<HWND>(-1)) {
            if (HWND h = window_needing_paint(filter)) {
                *msg = {};
                msg->hwnd = h;
                msg->message = WM_PAINT;
                stamp(msg);
                break;
            }
        }
        if (in_range(WM_TIMER, first, last)) {
            if (auto timer = due_timer(filter, remove)) {
                *msg = *timer;
                stamp(msg);
                break;
            }
        }
        return false;
    }
    q.last_time = msg->time;
    q.last_pos = DWORD(MAKELONG(short(msg->pt.x), short(msg->pt.y)));
    return true;
}

void purge_window_messages(HWND hwnd)
{
    auto& p = queue().posted;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const MSG& m) { return m.hwnd == hwnd; }), p.end());
}

void reset_queue() { queue() = Queue {}; }

namespace {

std::optional<uint32_t> wake_up_time()
{
    std::optional<uint32_t> deadline = next_timer_due();
    if (auto s = core::next_scheduled(); s && (!deadline || int32_t(*s - *deadline) < 0))
        deadline = s;
    return deadline;
}

// GetMessageA without the log line, for the loops of message boxes, dialogs and menus.
bool get_message(MSG* msg, HWND filter, UINT first, UINT last)
{
    while (!peek(msg, filter, first, last, PM_REMOVE))
        backend::current().wait(wake_up_time());
    return msg->message != WM_QUIT;
}

}

void modal_loop(HWND dialog, bool (*done)(HWND))
{
    MSG msg;
    while (!done(dialog)) {
        if (!get_message(&msg, nullptr, 0, 0)) {
            PostQuitMessage(int(msg.wParam));
            return;
        }
        if (dialog && window_of(dialog) && IsDialogMessageA(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}

using namespace user;

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (hwnd && !window_of(hwnd))
        return FALSE;
    post(hwnd, msg, wparam, lparam);
    return TRUE;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) { return send(hwnd, msg, wparam, lparam); }

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    return proc ? proc(hwnd, msg, wparam, lparam) : 0;
}

void WINAPI PostQuitMessage(int exit_code)
{
    queue().quit = true;
    queue().quit_code = exit_code;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    if (!msg)
        return FALSE;
    if (get_message(msg, hwnd, first, last))
        return TRUE;
    core::log_event("quit", std::to_string(int(msg->wParam)));
    return FALSE;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
    if (!msg)
        return FALSE;
    backend::current().poll();
    return peek(msg, hwnd, first, last, remove);
}

BOOL WINAPI WaitMessage(void)
{
    MSG msg;
    if (!peek(&msg, nullptr, 0, 0, PM_NOREMOVE))
        backend::current().wait(wake_up_time());
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // The character of a key press travels in the scan-code byte of lParam.
    int character = int((msg->lParam >> 16) & 0xff);
    if (character)
        post(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, WPARAM(character), msg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!window_of(msg->hwnd))
        return 0;
    return send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD WINAPI GetMessageTime(void) { return queue().last_time; }
DWORD WINAPI GetMessagePos(void) { return queue().last_pos; }
BOOL WINAPI InSendMessage(void) { return FALSE; }
