// Window timers: WM_TIMER is produced when a timer is due, coalesced and after everything else.
#include "core/clock.h"
#include "user/user.h"
#include <algorithm>
#include <vector>

namespace user {

namespace {

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    uint32_t due;
    TIMERPROC proc;
};

std::vector<Timer>& timers()
{
    static std::vector<Timer> list;
    return list;
}

// Win32 never fires a timer faster than this.
constexpr UINT minimum_interval = 10;

bool matches(const Timer& t, HWND filter)
{
    if (filter == reinterpret_cast<HWND>(-1))
        return t.hwnd == nullptr;
    return !filter || t.hwnd == filter || is_descendant(filter, t.hwnd);
}

}

std::optional<MSG> due_timer(HWND filter, bool remove)
{
    uint32_t now = core::elapsed_ms();
    Timer* best = nullptr;
    for (Timer& t : timers())
        if (int32_t(now - t.due) >= 0 && matches(t, filter) && (!best || int32_t(t.due - best->due) < 0))
            best = &t;
    if (!best)
        return std::nullopt;
    MSG msg {};
    msg.hwnd = best->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = best->id;
    msg.lParam = reinterpret_cast<LPARAM>(best->proc);
    msg.time = now;
    if (remove)
        best->due = now + best->interval;
    return msg;
}

std::optional<uint32_t> next_timer_due()
{
    std::optional<uint32_t> next;
    for (const Timer& t : timers())
        if (!next || int32_t(t.due - *next) < 0)
            next = t.due;
    return next;
}

void kill_window_timers(HWND hwnd)
{
    auto& list = timers();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Timer& t) { return t.hwnd == hwnd; }), list.end());
}

void reset_timers() { timers().clear(); }

}

using namespace user;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (hwnd && !window_of(hwnd))
        return 0;
    if (!hwnd) {
        // Timers without a window get an identifier of their own.
        static UINT_PTR next_id = 0x7000;
        id = ++next_id;
    }
    UINT interval = std::max(elapse, minimum_interval);
    uint32_t due = core::elapsed_ms() + interval;
    for (Timer& t : timers())
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.due = due;
            t.proc = proc;
            return id ? id : 1;
        }
    timers().push_back({ hwnd, id, interval, due, proc });
    return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& list = timers();
    auto it = std::find_if(list.begin(), list.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == list.end())
        return FALSE;
    list.erase(it);
    return TRUE;
}
