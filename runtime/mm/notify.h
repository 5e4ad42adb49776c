// How the multimedia functions tell a window: posted messages, replaceable for tests.
#pragma once

#include <windows.h>

namespace mm {

using MessagePoster = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Posts through PostMessageA unless a test installed its own poster (nullptr restores it).
BOOL post_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void set_message_poster(MessagePoster);

}
