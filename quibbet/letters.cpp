/* The letter buttons of the alphabet book and the pop-up that shows a letter's word, its picture and
   speaks it. A letter button draws itself pressed from the press until the pop-up it opens has painted. */
#include <windows.h>

#include "categories.h"
#include "frame.h"
#include "letters.h"
#include "picture.h"
#include "quibbet.h"
#include "window.h"

#define LETTER_WIDTH 75
#define LETTER_HEIGHT 60
#define LETTER_Y 15
#define PRESSED_SHIFT 2
#define LETTER_COLOUR RGB(0, 0, 128)
#define LETTER_BOX RGB(255, 255, 0)

#define POPUP_X 220
#define POPUP_Y 102
#define PICTURE_WIDTH 200
#define PICTURE_HEIGHT 140
/* The pop-up reads at most nine characters of its caption; the picture name keeps eight. */
#define POPUP_CAPTION_SIZE 10
#define WORD_FONT_HEIGHT 36

/* Two letters at each side in the first three rows leave the middle free for the pop-up. */
static const POINT letter_places[LETTER_COUNT] = {
    { 50, 96 },   { 128, 96 },  { 440, 96 },  { 518, 96 },  { 50, 158 },  { 128, 158 }, { 440, 158 },
    { 518, 158 }, { 50, 220 },  { 128, 220 }, { 440, 220 }, { 518, 220 }, { 50, 282 },  { 128, 282 },
    { 206, 282 }, { 284, 282 }, { 362, 282 }, { 440, 282 }, { 518, 282 }, { 50, 344 },  { 128, 344 },
    { 206, 344 }, { 284, 344 }, { 362, 344 }, { 440, 344 }, { 518, 344 },
};

static HFONT letter_font;
static int caption_height;
/* One look for all letter buttons: raised, or pressed from a press until the next release. */
static BYTE letter_up = 1;
/* The button to draw raised again once the pop-up it opened has painted. */
static HWND pressed_letter;
static BYTE popup_open;
static HWND popup;
static HBITMAP popup_picture;
/* The letter whose word the pop-up shows, for a library that has no word for it. */
static char popup_letter;

void letters_start(void)
{
    caption_height = GetSystemMetrics(SM_CYCAPTION);
    letter_font = CreateFontA(30, 12, 0, 0, 700, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Button_Font");
}

void letters_create(void)
{
    for (int i = 0; i < LETTER_COUNT; i++) {
        char caption[2] = { (char)('A' + i), '\0' };
        HWND button = CreateWindowExA(0, "c_button", caption, WS_CHILD | WS_VISIBLE, letter_places[i].x,
                                      letter_places[i].y, LETTER_WIDTH, LETTER_HEIGHT, main_window,
                                      (HMENU)(INT_PTR)(ID_LETTER + i), frame_instance, NULL);
        ShowWindow(button, SW_SHOW);
        UpdateWindow(button);
    }
}

void letters_destroy(void)
{
    if (letter_font)
        DeleteObject(letter_font);
    letter_font = NULL;
}

void letters_close_popup(void)
{
    if (popup_open)
        DestroyWindow(popup);
    popup_open = 0;
}

void letters_command(WPARAM command)
{
    int letter = (int)command - ID_LETTER;

    /* The open pop-up goes first and its place is repainted; the command comes again for the new one. */
    if (popup_open) {
        popup_open = 0;
        DestroyWindow(popup);
        UpdateWindow(main_window);
        PostMessageA(main_window, WM_COMMAND, command, 0);
        return;
    }
    LPCSTR word = categories_word(letter);
    popup_letter = (char)('A' + letter);
    popup = CreateWindowExA(0, "bm_popup", word, WS_CHILD | WS_VISIBLE | WS_CAPTION, POPUP_X, POPUP_Y, PICTURE_WIDTH,
                            caption_height + PICTURE_HEIGHT, main_window, NULL, frame_instance, NULL);
    if (!popup)
        return;
    ShowWindow(popup, SW_SHOW);
    UpdateWindow(popup);
    popup_open = 1;

    /* The picture is on the screen while the word is spoken; the program waits for the end. */
    char sound[RESOURCE_NAME_SIZE];
    sound_name(word, sound);
    if (sound[0] && categories_library())
        play_wave(categories_library(), sound);
}

/* A typed letter presses and releases its button, exactly as a click does. */
void letters_typed(WPARAM character)
{
    int letter = -1;
    if (character >= 'A' && character <= 'Z')
        letter = (int)character - 'A';
    else if (character >= 'a' && character <= 'z')
        letter = (int)character - 'a';
    if (letter < 0) {
        letters_close_popup();
        return;
    }
    HWND button = GetDlgItem(main_window, ID_LETTER + letter);
    PostMessageA(button, WM_LBUTTONDOWN, 0, 0);
    PostMessageA(button, WM_LBUTTONUP, 0, 0);
}

static void paint_letter(HWND button)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    draw_bitmap(dc, quibbet_picture(letter_up ? BMP_LETTER_UP : BMP_LETTER_DOWN), 0, 0, LETTER_WIDTH, LETTER_HEIGHT);

    char letter[2];
    if (GetWindowTextA(button, letter, sizeof letter) > 0) {
        HGDIOBJ old_font = SelectObject(dc, letter_font);
        SetTextColor(dc, LETTER_COLOUR);
        SetBkColor(dc, LETTER_BOX);
        SetBkMode(dc, OPAQUE);
        int width = 0;
        GetCharWidthA(dc, (BYTE)letter[0], (BYTE)letter[0], &width);
        int shift = letter_up ? 0 : PRESSED_SHIFT;
        TextOutA(dc, (LETTER_WIDTH - width) / 2 + shift, LETTER_Y + shift, letter, 1);
        SelectObject(dc, old_font);
    }
    EndPaint(button, &ps);
}

LRESULT CALLBACK letter_button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_letter(hwnd);
        return 0;

    /* No capture: a press released outside the button sends nothing and leaves the pressed look. */
    case WM_LBUTTONDOWN:
        letter_up = 0;
        InvalidateRect(hwnd, NULL, FALSE);
        UpdateWindow(hwnd);
        pressed_letter = hwnd;
        return 0;

    case WM_LBUTTONUP:
        letter_up = 1;
        SendMessageA(main_window, WM_COMMAND, (WPARAM)GetDlgCtrlID(hwnd), (LPARAM)hwnd);
        return 0;

    case WM_DESTROY:
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static void load_popup_picture(HWND hwnd)
{
    char caption[POPUP_CAPTION_SIZE];
    char name[RESOURCE_NAME_SIZE];
    GetWindowTextA(hwnd, caption, sizeof caption);
    picture_name(caption, name);
    popup_picture = name[0] && categories_library() ? LoadBitmapA(categories_library(), name) : NULL;
}

/* Without a picture the word itself fills the pop-up, in large letters on white. */
static void draw_word(HWND hwnd, HDC dc)
{
    char word[WORD_SIZE];
    RECT area;
    GetClientRect(hwnd, &area);
    FillRect(dc, &area, (HBRUSH)GetStockObject(WHITE_BRUSH));
    if (GetWindowTextA(hwnd, word, sizeof word) == 0) {
        word[0] = popup_letter;
        word[1] = '\0';
    }
    HFONT font = CreateFontA(WORD_FONT_HEIGHT, 0, 0, 0, 700, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, NULL);
    HGDIOBJ old_font = SelectObject(dc, font);
    SetTextColor(dc, LETTER_COLOUR);
    SetBkMode(dc, TRANSPARENT);
    RECT text = area;
    DrawTextA(dc, word, -1, &text, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    int top = area.top + (area.bottom - area.top - (text.bottom - text.top)) / 2;
    text.left = area.left;
    text.right = area.right;
    text.top = top;
    text.bottom = area.bottom;
    DrawTextA(dc, word, -1, &text, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, old_font);
    DeleteObject(font);
}

static void paint_popup(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (popup_picture)
        draw_bitmap(dc, popup_picture, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
    else
        draw_word(hwnd, dc);
    EndPaint(hwnd, &ps);
    if (pressed_letter) {
        InvalidateRect(pressed_letter, NULL, FALSE);
        UpdateWindow(pressed_letter);
        pressed_letter = NULL;
    }
}

/* A letter typed to the pop-up opens that letter's word (100 + its index); anything else closes it. */
static void popup_typed(HWND hwnd, WPARAM character)
{
    if (character >= 'A' && character <= 'Z')
        PostMessageA(main_window, WM_COMMAND, ID_LETTER + character - 'A', 0);
    else if (character >= 'a' && character <= 'z')
        PostMessageA(main_window, WM_COMMAND, ID_LETTER + character - 'a', 0);
    else if (popup_open) {
        popup_open = 0;
        DestroyWindow(hwnd);
    }
}

LRESULT CALLBACK popup_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        load_popup_picture(hwnd);
        return 0;

    case WM_PAINT:
        paint_popup(hwnd);
        return 0;

    case WM_ERASEBKGND:
        return 0;

    case WM_CHAR:
        popup_typed(hwnd, wParam);
        return 0;

    case WM_LBUTTONDOWN:
        if (popup_open) {
            popup_open = 0;
            DestroyWindow(hwnd);
        }
        return 0;

    case WM_DESTROY:
        if (popup_picture)
            DeleteObject(popup_picture);
        popup_picture = NULL;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
