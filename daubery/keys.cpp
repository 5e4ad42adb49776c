/* The key panel: keys of class "Keys" that leave the activity, switch the music, open the help and
   pick the eraser, the brush or the crayon with one of twelve colours. */
#include <stdio.h>

#include "daubery.h"
#include "frame.h"
#include "music.h"
#include "page.h"
#include "picture.h"
#include "window.h"

#define HELP_FILE "daubery.hlp"

enum KeyAction { ACTION_LEAVE, ACTION_MUSIC, ACTION_HELP, ACTION_ERASER, ACTION_BRUSH, ACTION_CRAYON };

/* Keys first .. first + count - 1 lie in a row from x, `step` apart; y 0 is the row of the large
   keys, which depends on the screen. Pictures are drawn picture_width wide and the key's height. */
struct KeyGroup {
    int first, count;
    int x, step, y;
    int width, height, picture_width;
    enum KeyAction action;
};

static const struct KeyGroup key_groups[] = {
    { KEY_EXIT, 1, 35, 65, 0, 40, 40, 40, ACTION_LEAVE },
    { KEY_MUSIC, 1, 100, 65, 0, 40, 40, 40, ACTION_MUSIC },
    { KEY_HELP, 1, 165, 65, 0, 40, 40, 40, ACTION_HELP },
    { KEY_ERASER, 1, 230, 65, 0, 40, 40, 40, ACTION_ERASER },
    { KEY_FIRST_BRUSH, COLOUR_COUNT, 305, 24, 349, 22, 36, 16, ACTION_BRUSH },
    { KEY_FIRST_CRAYON, COLOUR_COUNT, 305, 24, 396, 22, 36, 16, ACTION_CRAYON },
};
#define GROUP_COUNT (sizeof key_groups / sizeof key_groups[0])

static HMODULE keys_library;
/* The key pressed last, and the key of the tool and colour in use, which keeps its pressed look. */
static int selected_key = -1;
static int tool_key = -1;

static const struct KeyGroup *group_of(int index)
{
    for (size_t i = 0; i < GROUP_COUNT; i++) {
        if (index >= key_groups[i].first && index < key_groups[i].first + key_groups[i].count)
            return &key_groups[i];
    }
    return NULL;
}

static int key_index(HWND key)
{
    return (int)GetWindowLongA(key, GWL_ID) - ID_KEY;
}

static HWND key_window(int index)
{
    return GetDlgItem(main_window, ID_KEY + index);
}

void load_key_pictures(void)
{
    keys_library = LoadLibraryA("Keys.dll");
}

void free_key_pictures(void)
{
    if (keys_library)
        FreeLibrary(keys_library);
    keys_library = NULL;
}

void create_keys(HWND parent)
{
    for (size_t g = 0; g < GROUP_COUNT; g++) {
        const struct KeyGroup *group = &key_groups[g];
        int y = group->y ? group->y : large_key_row();
        for (int i = 0; i < group->count; i++) {
            CreateWindowExA(0, "Keys", "", WS_CHILD | WS_VISIBLE, group->x + group->step * i, y, group->width,
                            group->height, parent, (HMENU)(INT_PTR)(ID_KEY + group->first + i), frame_instance,
                            NULL);
        }
    }
}

HBITMAP key_panel_picture(LPCSTR name, BOOL deep_colour_set)
{
    /* The deep-colour library is opened only for the picture it gives. */
    if (deep_colour_set && frame_true_colour()) {
        HMODULE library = LoadLibraryA("DB24.DLL");
        HBITMAP picture = library ? LoadBitmapA(library, name) : NULL;
        if (library)
            FreeLibrary(library);
        return picture;
    }
    return keys_library ? LoadBitmapA(keys_library, name) : NULL;
}

/* "k" + index, with "f" for the pressed look; the music key reads "k1h" while the music is not off. */
static void key_picture_name(int index, BOOL pressed, char *name, size_t size)
{
    const char *ending = "";
    if (pressed)
        ending = "f";
    else if (index == KEY_MUSIC && music_state != MUSIC_OFF)
        ending = "h";
    snprintf(name, size, "k%d%s", index, ending);
}

static void draw_key_into(HDC dc, int index, BOOL pressed)
{
    const struct KeyGroup *group = group_of(index);
    if (!group)
        return;
    char name[16];
    key_picture_name(index, pressed, name, sizeof name);
    HBITMAP picture = key_panel_picture(name, group->count == 1);
    if (!picture)
        return;
    draw_bitmap(dc, picture, 0, 0, group->picture_width, group->height);
    DeleteObject(picture);
}

static void draw_key(int index, BOOL pressed)
{
    HWND key = key_window(index);
    if (!key)
        return;
    HDC dc = GetDC(key);
    draw_key_into(dc, index, pressed);
    ReleaseDC(key, dc);
}

static void do_key_action(int index)
{
    const struct KeyGroup *group = group_of(index);
    switch (group->action) {
    case ACTION_LEAVE:
        leave_to_launcher();
        break;
    case ACTION_MUSIC:
        music_toggle(main_window, SONG);
        break;
    case ACTION_HELP:
        WinHelpA(main_window, HELP_FILE, HELP_CONTENTS, 0);
        break;
    case ACTION_ERASER:
        select_tool(TOOL_ERASER, 0);
        break;
    case ACTION_BRUSH:
        select_tool(TOOL_BRUSH, index - KEY_FIRST_BRUSH);
        break;
    case ACTION_CRAYON:
        select_tool(TOOL_CRAYON, index - KEY_FIRST_CRAYON);
        break;
    }
}

/* Exit, Music and Help look pressed only while they are held; a tool key stays pressed until
   another tool key is pressed, so the panel always shows the one tool and colour in use. */
static BOOL is_tool_key(int index)
{
    return index >= KEY_ERASER;
}

static void press_key(int index)
{
    /* A key held while a window of its own opened may never have seen its release. */
    if (selected_key != -1 && selected_key != index && !is_tool_key(selected_key))
        draw_key(selected_key, FALSE);
    if (is_tool_key(index) && tool_key != -1 && tool_key != index)
        draw_key(tool_key, FALSE);
    draw_key(index, TRUE);
    if (is_tool_key(index))
        tool_key = index;
    selected_key = index;
    do_key_action(index);
}

static void release_key(int index)
{
    if (!is_tool_key(index))
        draw_key(index, FALSE);
    selected_key = index;
}

static void paint_key(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    int index = key_index(hwnd);
    draw_key_into(dc, index, index == tool_key);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        press_key(key_index(hwnd));
        return 0;

    case WM_LBUTTONUP:
        release_key(key_index(hwnd));
        return 0;

    case WM_PAINT:
        paint_key(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
