// A modal dialog of automatic radio buttons as its procedure sees it: the first focus, a check set
// by CheckRadioButton, clicks, the arrow keys and Tab walking the buttons, Space, Return and
// Escape, and the push button ending it. The dialog drives itself: each step is a posted message
// that sends the mouse messages to a control or posts the keys to the focused control, which
// reach the dialog manager through the modal loop as typed keys would.
#include "probe.h"

#define FIRST_RADIO 100
#define LAST_RADIO 110
#define OK_BUTTON 111
#define WM_STEP (WM_APP + 1)

static HWND main_window;
static int step_number;

static const char* control_name(HWND dialog, HWND control)
{
    static char name[16];
    if (!control)
        return "null";
    if (control == dialog)
        return "dialog";
    if (GetParent(control) != dialog)
        return probe_window_name(control);
    wsprintfA(name, "%d", GetDlgCtrlID(control));
    return name;
}

// The check of every radio button as one digit each, 100 first.
static void log_state(HWND dialog, const char* what)
{
    char checks[LAST_RADIO - FIRST_RADIO + 2];
    int id;
    for (id = FIRST_RADIO; id <= LAST_RADIO; id++)
        checks[id - FIRST_RADIO] = (char)('0' + IsDlgButtonChecked(dialog, id));
    checks[LAST_RADIO - FIRST_RADIO + 1] = 0;
    probe_line("%s: checked=%s focus=%s", what, checks, control_name(dialog, GetFocus()));
}

static void click(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 6));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(10, 6));
}

static void key(int vk)
{
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, vk, 1);
    PostMessageA(focus, WM_KEYUP, vk, 0xC0000001);
}

struct Step {
    const char* name;
    int click_id; // a control clicked, or 0
    int vk;       // a key pressed on the focused control, or 0
    int uncheck;  // 1: every radio button is unchecked first
};

static const struct Step steps[] = {
    { "click 103", 103, 0, 0 },
    { "click 103 again", 103, 0, 0 },
    { "down", 0, VK_DOWN, 0 },
    { "up", 0, VK_UP, 0 },
    { "right", 0, VK_RIGHT, 0 },
    { "left", 0, VK_LEFT, 0 },
    { "tab", 0, VK_TAB, 0 },
    { "tab", 0, VK_TAB, 0 },
    { "space", 0, VK_SPACE, 0 },
    { "click 110", 110, 0, 0 },
    { "down from the last radio button", 0, VK_DOWN, 0 },
    { "down from the push button", 0, VK_DOWN, 0 },
    { "up from the first radio button", 0, VK_UP, 0 },
    { "tab from the push button", 0, VK_TAB, 0 },
    { "return", 0, VK_RETURN, 0 },
    { "escape", 0, VK_ESCAPE, 0 },
    { "tab with none checked", 0, VK_TAB, 1 },
    { "tab with none checked", 0, VK_TAB, 0 },
    { "tab with none checked", 0, VK_TAB, 0 },
    { "click 111", OK_BUTTON, 0, 0 },
};

static void next_step(HWND dialog)
{
    const struct Step* s;
    if (step_number > 0)
        log_state(dialog, "after");
    if (step_number >= (int)(sizeof steps / sizeof steps[0]))
        return;
    s = &steps[step_number++];
    probe_line("== %s", s->name);
    if (s->uncheck)
        CheckRadioButton(dialog, FIRST_RADIO, LAST_RADIO, 0);
    if (s->click_id)
        click(dialog, s->click_id);
    if (s->vk)
        key(s->vk);
    // The keys are handled before this, which comes after them in the queue.
    PostMessageA(dialog, WM_STEP, 0, 0);
}

static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    RECT window, client;
    POINT origin = { 0, 0 }, owner = { 0, 0 };

    switch (message) {
    case WM_INITDIALOG:
        probe_name_window(dialog, "dialog");
        probe_line("WM_INITDIALOG focus item=%s", control_name(dialog, (HWND)wParam));
        CheckRadioButton(dialog, FIRST_RADIO, LAST_RADIO, LAST_RADIO);
        log_state(dialog, "checked 110");
        PostMessageA(dialog, WM_STEP, 0, 0);
        return TRUE;
    case WM_STEP:
        if (step_number == 0) {
            GetWindowRect(dialog, &window);
            GetClientRect(dialog, &client);
            ClientToScreen(dialog, &origin);
            ClientToScreen(main_window, &owner);
            probe_line("dialog client at %d,%d from the owner's client origin, %d x %d, frame %d x %d",
                (int)(origin.x - owner.x), (int)(origin.y - owner.y), (int)client.right, (int)client.bottom,
                (int)(window.right - window.left - client.right), (int)(window.bottom - window.top - client.bottom));
            log_state(dialog, "shown");
        }
        next_step(dialog);
        return TRUE;
    case WM_COMMAND:
        probe_line("WM_COMMAND id=%u code=%u", (unsigned)LOWORD(wParam), (unsigned)HIWORD(wParam));
        if (wParam == OK_BUTTON)
            EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};
    INT_PTR result;

    probe_open("radio");
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeRadio";
    RegisterClassA(&wc);

    main_window = CreateWindowExA(0, "ProbeRadio", "PROBE", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480,
        NULL, NULL, hInstance, NULL);
    probe_name_window(main_window, "main");
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    SetFocus(main_window);
    probe_pump();
    result = DialogBoxParamA(hInstance, "RADIO", main_window, DialogProc, 0);
    probe_line("DialogBoxParamA returned %d focus=%s", (int)result, probe_window_name(GetFocus()));
    return probe_finish(main_window);
}
