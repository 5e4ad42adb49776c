/* The colouring book's main window: the frame picture, the page, the key panel and the picture
   buttons, the system menu and the music. */
#include <windows.h>
#include <mmsystem.h>
#include <commdlg.h>
#include <stdio.h>

#include "daubery.h"
#include "frame.h"
#include "music.h"
#include "page.h"
#include "picture.h"
#include "window.h"

#define START_KEY (KEY_FIRST_CRAYON + 1) /* the crayon with black */
#define BUTTON_SIZE 40

/* Layout values by the height of the screen: 480 rows or more, or fewer. */
static int layout_page_height = 310;
static int layout_button_row = 345;
static int layout_large_key_row = 395;

static BOOL auto_save = TRUE;
static BOOL print_enabled = FALSE;
static HBITMAP background_picture;
static HWND page;

/* The open-file dialog, set up once: the last choice stays in its buffers. */
static OPENFILENAMEA open_dialog;
static char chosen_file[128];
static char chosen_title[128];

void choose_layout(int screen_height)
{
    if (screen_height < 480) {
        layout_page_height = 230;
        layout_button_row = 255;
        layout_large_key_row = 305;
    }
}

int page_height(void)
{
    return layout_page_height;
}

int button_row(void)
{
    return layout_button_row;
}

int large_key_row(void)
{
    return layout_large_key_row;
}

static void set_up_open_dialog(HWND hwnd)
{
    open_dialog.lStructSize = sizeof open_dialog;
    open_dialog.hwndOwner = hwnd;
    open_dialog.lpstrFilter = "Bitmap Files (*.BMP)\0*.BMP\0";
    open_dialog.nFilterIndex = 1;
    open_dialog.lpstrFile = chosen_file;
    open_dialog.nMaxFile = sizeof chosen_file;
    open_dialog.lpstrFileTitle = chosen_title;
    open_dialog.nMaxFileTitle = sizeof chosen_title;
    /* Without it Windows makes the chosen file's folder the current one, where the saved pages
       would then be looked for and written. */
    open_dialog.Flags = OFN_NOCHANGEDIR;
    open_dialog.lpstrDefExt = "BMP";
}

static void create_daubery(HWND hwnd)
{
    main_window = hwnd;
    LPCSTR background_name = MAKEINTRESOURCEA(BMP_BACKGROUND);
    load_pictures_by_depth("DB24.DLL", &background_name, &background_picture, 1);
    load_key_pictures();
    page = create_page_window(hwnd);
    for (int i = 0; i < PICTURE_BUTTON_COUNT; i++) {
        CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 35 + 65 * i, button_row(), BUTTON_SIZE,
                        BUTTON_SIZE, hwnd, (HMENU)(INT_PTR)(ID_NEXT_PAGE + i), frame_instance, NULL);
    }
    create_keys(hwnd);
    set_up_open_dialog(hwnd);
    music_begin(hwnd, SONG);
    PostMessageA(GetDlgItem(hwnd, ID_KEY + START_KEY), WM_LBUTTONDOWN, 0, 0);
    SetFocus(hwnd);
}

static void paint_background(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    draw_bitmap(dc, background_picture, 0, 0, 640, 460);
    EndPaint(hwnd, &ps);
}

/* Picture "b" + index, with "f" while the button is pressed. */
static void draw_picture_button(const DRAWITEMSTRUCT *item)
{
    char name[8];
    BOOL pressed = item->itemAction == ODA_SELECT && (item->itemState & ODS_SELECTED);
    snprintf(name, sizeof name, "b%d%s", (int)(item->CtlID - ID_NEXT_PAGE), pressed ? "f" : "");
    HBITMAP picture = key_panel_picture(name, TRUE);
    draw_bitmap(item->hDC, picture, 0, 0, BUTTON_SIZE, BUTTON_SIZE);
    if (picture)
        DeleteObject(picture);
}

static LRESULT send_page(WPARAM command)
{
    return SendMessageA(page, WM_COMMAND, command, 0);
}

/* The page in progress is saved first; if it cannot be, the child stays on it rather than lose it. */
static void next_page(void)
{
    if (auto_save && !send_page(PAGE_SAVE))
        return;
    turn_page();
    send_page(PAGE_LOAD);
    InvalidateRect(page, NULL, TRUE);
    UpdateWindow(page);
}

void start_print_switch(HMENU system_menu)
{
    print_enabled = GetProfileIntA("Brimble", "Print", 0) != 0;
    if (print_enabled)
        CheckMenuItem(system_menu, CMD_PRINT, MF_BYCOMMAND | MF_CHECKED);
}

static void print_button(void)
{
    if (print_enabled)
        print_current_page();
    else
        MessageBoxA(page, "Please go to System menu to enable printing capability.", "Print", MB_OK);
}

static void own_picture(void)
{
    if (GetOpenFileNameA(&open_dialog))
        bring_in_picture(chosen_file);
}

static void picture_button_command(HWND hwnd, WPARAM id)
{
    switch (id) {
    case ID_NEXT_PAGE:
        next_page();
        break;
    case ID_PRINT_PAGE:
        print_button();
        break;
    case ID_START_OVER:
        send_page(PAGE_RESTART);
        break;
    case ID_OWN_PICTURE:
        own_picture();
        return;
    }
    SetFocus(hwnd);
}

static void flip_menu_switch(HWND hwnd, UINT id, BOOL *value)
{
    *value = !*value;
    CheckMenuItem(GetSystemMenu(hwnd, FALSE), id, MF_BYCOMMAND | (*value ? MF_CHECKED : MF_UNCHECKED));
}

static void destroy_daubery(void)
{
    if (auto_save)
        send_page(PAGE_SAVE);
    music_on_destroy();
    free_key_pictures();
    delete_bitmaps(&background_picture, 1);
    PostQuitMessage(0);
}

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_daubery(hwnd);
        return 0;

    case WM_PAINT:
        paint_background(hwnd);
        return 0;

    case WM_DRAWITEM:
        if (wParam >= ID_NEXT_PAGE && wParam < ID_NEXT_PAGE + PICTURE_BUTTON_COUNT)
            draw_picture_button((const DRAWITEMSTRUCT *)lParam);
        return TRUE;

    case WM_COMMAND:
        if (wParam >= ID_NEXT_PAGE && wParam < ID_NEXT_PAGE + PICTURE_BUTTON_COUNT)
            picture_button_command(hwnd, wParam);
        return 0;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case CMD_AUTO_SAVE:
            flip_menu_switch(hwnd, CMD_AUTO_SAVE, &auto_save);
            return 0;
        case CMD_PRINT:
            flip_menu_switch(hwnd, CMD_PRINT, &print_enabled);
            return 0;
        case CMD_ABOUT:
            frame_show_about(hwnd);
            return 0;
        }
        break;

    case WM_SIZE:
        return music_on_size(hwnd, wParam, SONG);

    case WM_KILLFOCUS:
        return music_on_kill_focus(hwnd);

    case WM_SETFOCUS:
        return music_on_set_focus(hwnd, SONG);

    case MM_MCINOTIFY:
        return music_on_notify(hwnd, wParam, SONG);

    case WM_DESTROY:
        destroy_daubery();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
