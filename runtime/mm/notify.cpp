// The posting of multimedia notifications, through PostMessageA or a poster a test installed.
#include "mm/notify.h"

namespace mm {

namespace {

MessagePoster s_poster = nullptr;

}

BOOL post_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (s_poster)
        return s_poster(window, message, wparam, lparam);
    return PostMessageA(window, message, wparam, lparam);
}

void set_message_poster(MessagePoster poster) { s_poster = poster; }

}
