/* Background music: the song is opened, played to its end and opened again through the MCI sequencer. */
#include "music.h"

BYTE music_state = MUSIC_OFF;
MCIDEVICEID music_device = 0;

DWORD music_start(HWND window, LPCSTR file_name)
{
    MCI_OPEN_PARMSA open = {};
    MCI_STATUS_PARMS status = {};
    MCI_PLAY_PARMS play = {};
    DWORD error;

    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = file_name;
    error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&open);
    if (error)
        return error;
    music_device = open.wDeviceID;

    status.dwItem = MCI_SEQ_STATUS_PORT;
    error = mciSendCommandA(music_device, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    if (error) {
        mciSendCommandA(music_device, MCI_CLOSE, 0, 0);
        return error;
    }

    play.dwCallback = (DWORD_PTR)window;
    error = mciSendCommandA(music_device, MCI_PLAY, MCI_NOTIFY, (DWORD_PTR)&play);
    if (error) {
        mciSendCommandA(music_device, MCI_CLOSE, 0, 0);
        return error;
    }
    return 0;
}

BOOL music_on_at_start(void)
{
    return GetProfileIntA("Brimble", "Music", 1) != 0;
}

void music_begin(HWND window, LPCSTR file_name)
{
    if (!music_on_at_start()) {
        music_state = MUSIC_OFF;
        return;
    }
    music_state = MUSIC_PLAYING;
    music_start(window, file_name);
}

void music_stop(void)
{
    if (music_state == MUSIC_OFF)
        return;
    mciSendCommandA(music_device, MCI_STOP, 0, 0);
    mciSendCommandA(music_device, MCI_CLOSE, 0, 0);
}

LRESULT music_on_size(HWND, WPARAM size_type, LPCSTR)
{
    if (music_state != MUSIC_OFF && size_type == SIZE_MINIMIZED) {
        music_stop();
        music_state = MUSIC_PAUSED;
    }
    return 0;
}

LRESULT music_on_kill_focus(HWND window)
{
    HWND active = GetActiveWindow();
    if (music_state != MUSIC_OFF && active != window) {
        music_stop();
        music_state = MUSIC_PAUSED;
    }
    return 0;
}

LRESULT music_on_set_focus(HWND window, LPCSTR file_name)
{
    if (music_state == MUSIC_PAUSED) {
        music_start(window, file_name);
        music_state = MUSIC_PLAYING;
    }
    return 0;
}

LRESULT music_on_notify(HWND window, WPARAM code, LPCSTR file_name)
{
    /* Only the song's end or its failure loops. An aborted or superseded play is one that a stop
       already ended; its notification may come after the song was started again on the same
       device id, and closing that device would abort the new play in turn, without end. */
    if (code != MCI_NOTIFY_SUCCESSFUL && code != MCI_NOTIFY_FAILURE)
        return 0;
    mciSendCommandA(music_device, MCI_CLOSE, 0, 0);
    if (music_state == MUSIC_PLAYING)
        music_start(window, file_name);
    return 0;
}

void music_on_destroy(void)
{
    if (music_state != MUSIC_OFF)
        music_stop();
}

void music_toggle(HWND window, LPCSTR file_name)
{
    if (music_state != MUSIC_OFF) {
        music_stop();
        music_state = MUSIC_OFF;
    } else {
        music_start(window, file_name);
        music_state = MUSIC_PLAYING;
    }
}

HBITMAP music_button_picture(const DRAWITEMSTRUCT *item, HBITMAP current, HBITMAP pressed, HBITMAP off,
                             HBITMAP on)
{
    if (item->itemAction != ODA_SELECT)
        return current;
    if (item->itemState & ODS_SELECTED)
        return pressed;
    /* The release is drawn before the click toggles the music, so it shows the look the click leads to. */
    return music_state != MUSIC_OFF ? off : on;
}
