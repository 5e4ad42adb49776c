/* The counting game: scenes, animals in their slots, the spoken questions and the judging of answers. */
#include <windows.h>

#include "buttons.h"
#include "fly_in.h"
#include "frame.h"
#include "game.h"
#include "numbolo.h"
#include "picture.h"
#include "window.h"

struct Slot {
    int x, y; /* target, from the animal origin */
    int kind;
};

static const POINT slot_table[10] = {
    {60, 70}, {140, 70}, {220, 70},
    {10, 140}, {90, 140}, {170, 140}, {250, 140},
    {60, 215}, {140, 215}, {220, 215},
};

static const char *const number_words[11] = {
    "how", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
};
static const char *const singular_names[8] = {"rab", "squirrel", "swan", "duck", "fish", "crab", "bee", "butter"};
static const char *const plural_names[8] = {"rabs", "squirrels", "swans", "ducks", "fish", "crabs", "bees", "butters"};
static const char *const praise_words[3] = {"awe", "excel", "good"};

/* The game state of the one window. Total and part keep their values from one question to the
   next, since each new value is drawn from the previous one. */
static int mode = MODE_NUMBERS;
static int scene = -1;
static BYTE alternation[4];
static int kind;
static WORD total, part;
static WORD placed_count;
static BOOL answer_gate = TRUE; /* digits are judged only while it is open */
static BOOL ten_wait;           /* the digit 1 was taken as the first key of "10" */
static BOOL keep_alternation;   /* the next placement must not advance the scene's alternation */
static int add_pass;            /* 0, 1 or 2: how far an Add question has been said */
static BOOL animation;
static HBITMAP scene_picture;

/* The 500 ms wait for the second key of "10" after the animals of a 1 stand; the fly-in measures
   its own. While either runs the game is busy. */
static BOOL ten_timer_running;

static struct Slot slots[10];

/* The placement resources of the current question. */
static BOOL placement_loaded;
static HBITMAP pictures[5], masks[5];
static HDC window_dc;
static HDC scene_dc; /* memory context A, holding the scene picture */
static HBITMAP scene_dc_old;
static HDC sprite_dc; /* memory context B, for pictures and masks */

int game_mode(void)
{
    return mode;
}

WORD game_total(void)
{
    return total;
}

BOOL game_answer_gate(void)
{
    return answer_gate;
}

BOOL game_busy(void)
{
    return ten_timer_running || fly_in_running();
}

void toggle_animation(void)
{
    animation = !animation;
}

BOOL animation_on(void)
{
    return animation;
}

BOOL ten_wait_pending(void)
{
    return ten_wait;
}

void end_ten_wait(void)
{
    ten_wait = FALSE;
}

HDC placement_dc(void)
{
    return window_dc;
}

static LPCSTR animal_name(int animal, int count)
{
    return count == 1 ? singular_names[animal] : plural_names[animal];
}

static void load_placement(int animal)
{
    char name[8];
    int i;

    for (i = 0; i < 5; i++) {
        pictures[i] = NULL;
        masks[i] = NULL;
        if (LoadStringA(frame_instance, IDS_PICTURE + 10 * animal + i, name, sizeof name))
            pictures[i] = LoadBitmapA(frame_instance, name);
        if (LoadStringA(frame_instance, IDS_MASK + 10 * animal + i, name, sizeof name))
            masks[i] = LoadBitmapA(frame_instance, name);
    }
    window_dc = GetDC(main_window);
    scene_dc = CreateCompatibleDC(window_dc);
    scene_dc_old = scene_picture ? (HBITMAP)SelectObject(scene_dc, scene_picture) : NULL;
    sprite_dc = CreateCompatibleDC(window_dc);
    placement_loaded = TRUE;
}

static void release_placement(void)
{
    int i;

    if (!placement_loaded)
        return;
    for (i = 0; i < 5; i++) {
        DeleteObject(pictures[i]);
        DeleteObject(masks[i]);
        pictures[i] = NULL;
        masks[i] = NULL;
    }
    if (scene_dc_old)
        SelectObject(scene_dc, scene_dc_old);
    DeleteDC(scene_dc);
    DeleteDC(sprite_dc);
    ReleaseDC(main_window, window_dc);
    scene_dc = sprite_dc = window_dc = NULL;
    scene_dc_old = NULL;
    placement_loaded = FALSE;
}

/* Draws picture `picture` of the placement's animal with its mask; a missing picture or mask
   leaves out its half. */
void draw_animal(HDC target, int x, int y, int picture)
{
    HBITMAP old;

    if (!sprite_dc)
        return;
    old = NULL;
    if (masks[picture]) {
        old = (HBITMAP)SelectObject(sprite_dc, masks[picture]);
        BitBlt(target, x, y, SPRITE_SIZE, SPRITE_SIZE, sprite_dc, 0, 0, SRCAND);
    }
    if (pictures[picture]) {
        HBITMAP previous = (HBITMAP)SelectObject(sprite_dc, pictures[picture]);
        if (!old)
            old = previous;
        BitBlt(target, x, y, SPRITE_SIZE, SPRITE_SIZE, sprite_dc, 0, 0, SRCPAINT);
    }
    if (old)
        SelectObject(sprite_dc, old);
}

POINT slot_point(int s)
{
    POINT point = { window_layout()->origin_x + slots[s].x, window_layout()->origin_y + slots[s].y };
    return point;
}

static void undraw_slot(int s)
{
    if (!scene_picture || !scene_dc)
        return;
    POINT at = slot_point(s);
    BitBlt(window_dc, at.x, at.y, SPRITE_SIZE, SPRITE_SIZE, scene_dc, at.x - SCENE_LEFT, at.y - SCENE_TOP, SRCCOPY);
}

static void stop_ten_timer(void)
{
    KillTimer(main_window, TIMER_TEN_WAIT);
    ten_timer_running = FALSE;
}

static WORD place_animals(int animal, int first, int end, BOOL load)
{
    int s;

    if (load) {
        release_placement();
        load_placement(animal);
    }
    for (s = first; s < end; s++) {
        slots[s].kind = animal;
        slots[s].x = slot_table[s].x;
        slots[s].y = slot_table[s].y;
    }
    if (mode != MODE_NUMBERS)
        highlight_off();
    if (animation || fly_in_running()) {
        /* The fly-in measures its own ten wait; the at-once timer must not speak in the middle. */
        if (!fly_in_running())
            stop_ten_timer();
        fly_in_start(first, end);
        return (WORD)end;
    }
    for (s = first; s < end; s++) {
        POINT at = slot_point(s);
        draw_animal(window_dc, at.x, at.y, STANDING);
    }
    if (ten_wait) {
        ten_timer_running = TRUE;
        SetTimer(main_window, TIMER_TEN_WAIT, 500, NULL);
    } else {
        if (ten_timer_running)
            stop_ten_timer();
        PostMessageA(main_window, WM_COMMAND, CMD_SPEAK, 0);
    }
    return (WORD)end;
}

static void flip_alternation(void)
{
    if (!keep_alternation)
        alternation[scene] ^= 1;
    keep_alternation = FALSE;
}

void question_reset(BOOL advance)
{
    char name[16];

    if (game_busy()) {
        if (!IsWindowEnabled(main_window)) {
            EnableWindow(main_window, TRUE);
            /* Disabling took the keyboard focus away. */
            if (GetActiveWindow() == main_window)
                SetFocus(main_window);
        }
        fly_in_cancel();
        stop_ten_timer();
        ten_wait = FALSE;
        release_placement();
    }
    /* Animals still waiting to fly belong to the cancelled placement. */
    fly_in_cancel();
    if (advance) {
        /* The scene picture cannot be deleted while memory context A still holds it. */
        release_placement();
        if (scene != -1)
            DeleteObject(scene_picture);
        scene = (scene + 1) % 4;
        scene_picture = NULL;
        if (LoadStringA(frame_instance, IDS_SCENE + scene, name, sizeof name))
            scene_picture = LoadBitmapA(frame_instance, name);
    }
    RECT scene_rect = {SCENE_LEFT, SCENE_TOP, 526, 345};
    InvalidateRect(main_window, &scene_rect, FALSE);
    UpdateWindow(main_window);
}

/* While a placement holds the scene picture in memory context A, the picture can be selected
   nowhere else, so a paint in the meantime copies it from there. */
void paint_scene_picture(HDC target)
{
    if (!scene_picture)
        return;
    if (placement_loaded) {
        BitBlt(target, SCENE_LEFT, SCENE_TOP, 450, window_layout()->scene_height, scene_dc, 0, 0, SRCCOPY);
        return;
    }
    draw_bitmap(target, scene_picture, SCENE_LEFT, SCENE_TOP, 450, window_layout()->scene_height);
}

void ask(void)
{
    answer_gate = FALSE;
    add_pass = 0;
    ten_wait = FALSE;
    kind = 2 * scene + alternation[scene];
    /* The clock is the only source of chance; the previous value is added in 16 bits. */
    total = (WORD)((WORD)GetTickCount() + total) % 10 + 1;
    if ((mode == MODE_ADD || mode == MODE_SUBTRACT) && total < 10)
        total++;
    part = (WORD)((WORD)GetTickCount() + part) % total;
    if (part == 0)
        part = 1;
    placed_count = place_animals(kind, 0, mode == MODE_ADD ? part : total, TRUE);
    flip_alternation();
}

static void show_gone_animals(void)
{
    int s;

    for (s = 0; s < part; s++) {
        POINT at = slot_point(s);
        undraw_slot(s);
        draw_animal(window_dc, at.x, at.y, GONE);
    }
}

void speak(void)
{
    MSG message;

    while (PeekMessageA(&message, main_window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        ;
    switch (mode) {
    case MODE_NUMBERS:
        ten_wait = FALSE;
        say(number_words[placed_count]);
        say(animal_name(kind, placed_count));
        answer_gate = TRUE;
        break;
    case MODE_COUNT:
        say(number_words[0]);
        say(plural_names[kind]);
        answer_gate = TRUE;
        break;
    case MODE_ADD:
        if (add_pass == 0) {
            add_pass = 1;
            say(number_words[part]);
            say(animal_name(kind, part));
            say("plus");
            release_placement();
            kind ^= 1;
            placed_count = place_animals(kind, part, total, TRUE);
            alternation[scene] ^= 1;
            return;
        }
        add_pass = 2;
        say(number_words[total - part]);
        say(animal_name(kind, total - part));
        say("equals");
        answer_gate = TRUE;
        break;
    case MODE_SUBTRACT:
        say(number_words[total]);
        say(plural_names[kind]);
        say("minus");
        show_gone_animals();
        say(number_words[part]);
        say("equals");
        answer_gate = TRUE;
        break;
    }
    release_placement();
}

static void end_question(void)
{
    question_reset(TRUE);
    PostMessageA(main_window, WM_COMMAND, CMD_ASK, 0);
}

static void judge(int d)
{
    int answer = mode == MODE_SUBTRACT ? total - part : total;

    if (answer == 10 && !ten_wait && d == 1) {
        ten_wait = TRUE;
        return;
    }
    answer_gate = FALSE;
    if (answer == 10) {
        BOOL right = ten_wait && d == 0;
        ten_wait = FALSE;
        if (right) {
            say(praise_words[10 % 3]);
        } else {
            say("the");
            say(number_words[10]);
        }
    } else if (d == answer) {
        say(praise_words[d % 3]);
    } else {
        say("the");
        say(number_words[answer]);
    }
    end_question();
}

static void numbers_digit(int d, BOOL typed)
{
    if (ten_wait) {
        ten_wait = FALSE;
        if (d != 0)
            return;
        if (typed)
            light_number_button(0);
        placed_count = place_animals(kind, 1, 10, FALSE);
        return;
    }
    if (!answer_gate || d == 0)
        return;
    if (typed)
        light_number_button(d);
    question_reset(TRUE);
    if (d == 1)
        ten_wait = TRUE;
    kind = 2 * scene + alternation[scene];
    placed_count = place_animals(kind, 0, d, TRUE);
    flip_alternation();
    answer_gate = FALSE;
}

void digit(WPARAM character, LPARAM source)
{
    BOOL typed = source != FROM_BUTTON;
    int d;

    if (character < '0' || character > '9')
        return;
    d = (int)(character - '0');
    switch (mode) {
    case MODE_NUMBERS:
        numbers_digit(d, typed);
        break;
    case MODE_COUNT:
    case MODE_ADD:
        if (!answer_gate && !ten_wait)
            return;
        if (typed && (d != 0 || ten_wait))
            light_number_button(d);
        judge(d);
        break;
    case MODE_SUBTRACT:
        if (!answer_gate)
            return;
        if (typed && d != 0)
            light_number_button(d);
        judge(d);
        break;
    }
}

void ten_wait_timer(void)
{
    stop_ten_timer();
    ten_wait = FALSE;
    PostMessageA(main_window, WM_COMMAND, CMD_SPEAK, 0);
}

void fly_in_done(void)
{
    PostMessageA(main_window, WM_COMMAND, CMD_SPEAK, 0);
}

void mode_change(int new_mode)
{
    ten_wait = FALSE;
    mode = new_mode;
    question_reset(FALSE);
    answer_gate = TRUE;
    if (mode != MODE_NUMBERS)
        PostMessageA(main_window, WM_COMMAND, CMD_ASK, 0);
}

void restore(void)
{
    /* A cancelled placement in Numbers is never spoken, so the gate would stay shut for good. */
    BOOL cancelled = game_busy();

    keep_alternation = TRUE;
    question_reset(FALSE);
    if (mode == MODE_NUMBERS) {
        if (cancelled)
            answer_gate = TRUE;
    } else {
        SendMessageA(main_window, WM_COMMAND, CMD_ASK, 0);
    }
}

void game_destroy(void)
{
    DeleteObject(scene_picture);
    scene_picture = NULL;
}
