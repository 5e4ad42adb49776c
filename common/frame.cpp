/* The activity frame: window placement, colour test, WAVE playback, the About box and the way back to the launcher. */
#include "frame.h"
#include "notice.h"

#include <mmsystem.h>
#include <stdio.h>

HINSTANCE frame_instance;
int display_depth;
int window_width;
int window_height;
HWND main_window;

void frame_window_rect(int size_rule, int *left, int *top)
{
    int screen_width = GetSystemMetrics(SM_CXSCREEN);
    int screen_height = GetSystemMetrics(SM_CYSCREEN);

    window_width = 640;
    window_height = 480;
    if (size_rule == SIZE_CLAMPED) {
        if (screen_width < window_width)
            window_width = screen_width;
        if (screen_height < window_height)
            window_height = screen_height;
    }
    /* Signed division: a screen smaller than the window puts its origin off-screen. */
    *left = (screen_width - window_width) / 2;
    *top = (screen_height - window_height) / 2;
}

int frame_desktop_depth(void)
{
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    int depth = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(desktop, dc);
    return depth;
}

BOOL frame_true_colour(void)
{
    return display_depth > 8;
}

void load_pictures_by_depth(LPCSTR library, const LPCSTR names[], HBITMAP pictures[], int count)
{
    HMODULE source = frame_instance;
    HMODULE deep_colour = NULL;
    if (frame_true_colour()) {
        deep_colour = LoadLibraryA(library);
        source = deep_colour;
    }
    for (int i = 0; i < count; i++)
        pictures[i] = source ? LoadBitmapA(source, names[i]) : NULL;
    if (deep_colour)
        FreeLibrary(deep_colour);
}

void play_wave(HMODULE module, LPCSTR name)
{
    HRSRC found = FindResourceA(module, name, "WAVE");
    if (!found)
        return;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded)
        return;
    LPCSTR data = (LPCSTR)LockResource(loaded);
    if (data) {
        if (activity_frame.wave_async)
            sndPlaySoundA(data, SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
        else
            PlaySoundA(data, NULL, SND_MEMORY | SND_NODEFAULT);
    }
    FreeResource(loaded);
}

void leave_to_launcher(void)
{
    if (activity_frame.stop_music)
        activity_frame.stop_music();
    WinExec("brimble.exe", SW_SHOW);
    if (activity_frame.exit_by_close)
        SendMessageA(main_window, WM_CLOSE, 0, 0);
    else
        DestroyWindow(main_window);
}

void frame_show_about(HWND window)
{
    frame_show_about_with(window, "");
}

void frame_show_about_with(HWND window, LPCSTR more)
{
    char text[512];

    snprintf(text, sizeof text, "%s" ABOUT_NOTICE "%s", activity_frame.about_first_line, more);
    MessageBoxA(window, text, activity_frame.about_caption, MB_OK);
}
