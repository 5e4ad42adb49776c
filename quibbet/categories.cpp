/* The word libraries of the alphabet book: the configuration file that lists them, the category bar
   that chooses one, and the 26 words of the chosen library with the names of their pictures and sounds. */
#include <windows.h>
#include <stdio.h>
#include <string.h>
#ifndef _WIN32
#include <limits.h>
#endif

#include "categories.h"
#include "frame.h"
#include "picture.h"
#include "quibbet.h"

/* Room for the longest module path the platform allows, so a deep install still finds its file. */
#ifdef _WIN32
#define LONGEST_PATH MAX_PATH
#else
#define LONGEST_PATH PATH_MAX
#endif

#define SECTION "LIBRARIES"
#define FIRST_LIBRARY "abmp.dll"
#define MAX_LIBRARIES 30
#define LIBRARY_NAME_SIZE 9

/* The bar: buttons of 100 x 40 every 111 pixels from (104, 42); four fit the 640-pixel window. */
#define MAX_SLOTS 4
#define BAR_X 104
#define BAR_STEP 111
#define BAR_Y 42
#define CATEGORY_WIDTH 100
#define CATEGORY_HEIGHT 40
/* The chosen category's picture shows on yellow instead of its olive background. */
#define CATEGORY_BACKGROUND RGB(128, 128, 0)
#define HIGHLIGHT RGB(255, 255, 0)

static const char *const built_in_libraries[] = { "abmp.dll", "fbmp.dll", "pbmp.dll", "tbmp.dll" };
#define BUILT_IN_COUNT (sizeof built_in_libraries / sizeof built_in_libraries[0])

/* The library table. */
static BYTE library_count;
static char library_names[MAX_LIBRARIES][LIBRARY_NAME_SIZE];
static HBITMAP library_pictures[MAX_LIBRARIES];
static HMODULE current_library;
static char word_table[LETTER_COUNT][WORD_SIZE];

/* The bar: how many buttons fit and exist, how far it is scrolled and which position is chosen. */
static BYTE visible_slots;
static BYTE shown_slots;
static BOOL scrolling;
static BYTE hidden_count;
static BYTE first_shown;
static signed char selected_slot = -1;
static HWND selected_button;
static HWND category_buttons[MAX_SLOTS];
static HBRUSH yellow_brush;

void categories_open_first_library(void)
{
    current_library = LoadLibraryA(FIRST_LIBRARY);
}

/* The configuration file is the program's own path with its last three characters made "INI". */
static BOOL configuration_path(char path[LONGEST_PATH])
{
    DWORD length = GetModuleFileNameA(NULL, path, LONGEST_PATH);
    if (length < 3 || length >= LONGEST_PATH)
        return FALSE;
    memcpy(path + length - 3, "INI", 4);
    return TRUE;
}

/* Each library's button picture is the bitmap named after the first four characters of its name. */
static void load_button_picture(int index)
{
    char picture[5];
    if (!library_names[index][0])
        return;
    HMODULE library = LoadLibraryA(library_names[index]);
    if (!library)
        return;
    snprintf(picture, sizeof picture, "%.4s", library_names[index]);
    library_pictures[index] = LoadBitmapA(library, picture);
    FreeLibrary(library);
}

static void use_built_in_list(void)
{
    MessageBoxA(main_window, "Missing Configuration File", "Error", MB_OK);
    library_count = BUILT_IN_COUNT;
    for (int i = 0; i < library_count; i++) {
        snprintf(library_names[i], LIBRARY_NAME_SIZE, "%s", built_in_libraries[i]);
        load_button_picture(i);
    }
}

void categories_read_configuration(void)
{
    char path[LONGEST_PATH];

    yellow_brush = CreateSolidBrush(HIGHLIGHT);
    /* Only the low eight bits of the count matter, so 256 reads as none. */
    library_count = configuration_path(path) ? (BYTE)GetPrivateProfileIntA(SECTION, "NUMLIB", 0, path) : 0;
    if (library_count == 0) {
        use_built_in_list();
        return;
    }
    /* The tables hold 30 libraries; a longer list is cut there. */
    if (library_count > MAX_LIBRARIES)
        library_count = MAX_LIBRARIES;
    for (int i = 0; i < library_count; i++) {
        char key[8];
        snprintf(key, sizeof key, "LIB%d", i);
        if (GetPrivateProfileStringA(SECTION, key, FIRST_LIBRARY, library_names[i], LIBRARY_NAME_SIZE, path) == 0)
            MessageBoxA(main_window, "Configuration Read Error", "Error", MB_OK);
        load_button_picture(i);
    }
}

void categories_create_bar(void)
{
    visible_slots = (BYTE)(window_width / 5 * 4 / 120);
    if (visible_slots > MAX_SLOTS)
        visible_slots = MAX_SLOTS;
    scrolling = library_count > visible_slots;
    shown_slots = scrolling ? visible_slots : library_count;
    hidden_count = scrolling ? (BYTE)(library_count - visible_slots) : 0;
    first_shown = 0;
    for (int i = 0; i < shown_slots; i++) {
        char caption[5];
        snprintf(caption, sizeof caption, "%.4s", library_names[i]);
        category_buttons[i] = CreateWindowExA(0, "s_button", caption, WS_CHILD | WS_VISIBLE, BAR_X + BAR_STEP * i, BAR_Y,
                                              CATEGORY_WIDTH, CATEGORY_HEIGHT, main_window,
                                              (HMENU)(INT_PTR)(ID_CATEGORY + i), frame_instance, NULL);
    }
    SendMessageA(category_buttons[0], WM_LBUTTONDOWN, 0, 0);
}

static void load_words(void)
{
    for (int letter = 0; letter < LETTER_COUNT; letter++) {
        /* A string the library lacks stays empty rather than keep the last library's word. */
        word_table[letter][0] = '\0';
        if (current_library)
            LoadStringA(current_library, STR_WORD + letter, word_table[letter], WORD_SIZE);
    }
}

static void repaint_button(HWND button)
{
    InvalidateRect(button, NULL, TRUE);
    UpdateWindow(button);
}

/* A click on the button at position `slot`. An edge button with more libraries hidden beyond it
   shifts the bar one library that way; the clicked library is chosen and sits one position in. */
static void choose_category(HWND button, int slot)
{
    if (slot == selected_slot)
        return;
    HWND previous = selected_button;
    BOOL scrolled = FALSE;
    if (scrolling && first_shown > 0 && slot == 0) {
        first_shown--;
        slot = 1;
        scrolled = TRUE;
    } else if (scrolling && first_shown < hidden_count && slot == visible_slots - 1) {
        first_shown++;
        slot = visible_slots - 2;
        scrolled = TRUE;
    }
    selected_button = scrolled ? category_buttons[slot] : button;

    if (current_library)
        FreeLibrary(current_library);
    LPCSTR name = library_names[first_shown + slot];
    current_library = name[0] ? LoadLibraryA(name) : NULL;
    load_words();
    selected_slot = (signed char)slot;

    if (scrolled) {
        for (int i = 0; i < visible_slots; i++)
            repaint_button(category_buttons[i]);
    } else {
        if (previous)
            repaint_button(previous);
        repaint_button(selected_button);
    }
    /* Closes an open pop-up, and the keys go to the main window again. */
    SendMessageA(main_window, WM_LBUTTONDOWN, 0, 0);
    SetFocus(main_window);
}

void categories_step_left(void)
{
    if (selected_slot > 0)
        SendMessageA(category_buttons[selected_slot - 1], WM_LBUTTONDOWN, 0, 0);
}

void categories_step_right(void)
{
    if ((BYTE)selected_slot != (BYTE)(library_count - 1) && selected_slot + 1 < shown_slots)
        SendMessageA(category_buttons[selected_slot + 1], WM_LBUTTONDOWN, 0, 0);
}

void categories_destroy(void)
{
    if (current_library)
        FreeLibrary(current_library);
    current_library = NULL;
    if (yellow_brush)
        DeleteObject(yellow_brush);
    yellow_brush = NULL;
    delete_bitmaps(library_pictures, MAX_LIBRARIES);
}

HMODULE categories_library(void)
{
    return current_library;
}

LPCSTR categories_word(int letter)
{
    return word_table[letter];
}

void picture_name(LPCSTR word, char name[RESOURCE_NAME_SIZE])
{
    int i;
    for (i = 0; i < RESOURCE_NAME_SIZE - 1 && word[i]; i++)
        name[i] = word[i] == ' ' ? '0' : word[i];
    name[i] = '\0';
}

void sound_name(LPCSTR word, char name[RESOURCE_NAME_SIZE])
{
    int i;
    for (i = 0; i < RESOURCE_NAME_SIZE - 1 && word[i] && word[i] != ' '; i++)
        name[i] = word[i];
    name[i] = '\0';
}

static int slot_of(HWND button)
{
    for (int i = 0; i < shown_slots; i++) {
        if (category_buttons[i] == button)
            return i;
    }
    return -1;
}

static void paint_category(HWND button)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    int slot = slot_of(button);
    if (slot >= 0)
        draw_bitmap(dc, library_pictures[first_shown + slot], 0, 0, CATEGORY_WIDTH, CATEGORY_HEIGHT);
    if (button == selected_button) {
        HGDIOBJ old_brush = SelectObject(dc, yellow_brush);
        ExtFloodFill(dc, 2, 2, CATEGORY_BACKGROUND, FLOODFILLSURFACE);
        SelectObject(dc, old_brush);
    }
    EndPaint(button, &ps);
}

LRESULT CALLBACK category_button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_category(hwnd);
        return 0;

    case WM_ERASEBKGND:
        return 0;

    case WM_LBUTTONDOWN: {
        int slot = slot_of(hwnd);
        if (slot >= 0)
            choose_category(hwnd, slot);
        return 0;
    }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
