/* The counting game: scenes, animals in their slots, the spoken questions and the judging of answers. */
#include <windows.h>
#include "frame.h"
#include "numbolo.h"
#include "picture.h"

#define SPRITE_SIZE 64
#define SCENE_LEFT 56
#define SCENE_TOP 45
#define STANDING 3 /* the fourth picture of a kind */
#define GONE 4     /* the fifth */
#define FLY_START_X 310 /* scene point where every flying animal sets off */
#define FLY_START_Y 205
#define FLY_STEP 10
#define FLY_TICK_MS 160
#define FLY_LAUNCH_TICKS 8
#define FLY_TEN_WAIT_TICKS 12

struct Slot {
    int x, y; /* target, from the animal origin */
    int kind;
    int cur_x, cur_y; /* fly-in: window point where the animal stands now */
    int next_x, next_y;
    int step_x, step_y;
    BOOL active; /* placed and still to fly */
    BOOL launched;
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

int mode = MODE_NUMBERS;
int scene = -1;
BYTE alternation[4];
int kind;
WORD total, part;
WORD placed_count;
BOOL answer_gate = TRUE;
BOOL ten_wait;
BOOL busy;
BOOL keep_alternation;
int add_pass;
HWND highlighted;
BOOL animation;
HBITMAP scene_picture;

static struct Slot slots[10];

/* The placement resources of the current question. */
static BOOL placement_loaded;
static HBITMAP pictures[5], masks[5];
static HDC window_dc;
static HDC scene_dc; /* memory context A, holding the scene picture */
static HBITMAP scene_dc_old;
static HDC sprite_dc; /* memory context B, for pictures and masks */

/* The fly-in restores the squares it flies over from a copy of the scene with the animals that
   have landed, so that a flying animal never wipes out one that already stands. */
static int fly_count, fly_ticks, fly_phase;
static HDC backdrop_dc;
static HBITMAP backdrop, backdrop_old;

static void say(LPCSTR name)
{
    play_wave(numres, name);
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

static void delete_backdrop(void)
{
    if (!backdrop_dc)
        return;
    SelectObject(backdrop_dc, backdrop_old);
    DeleteObject(backdrop);
    DeleteDC(backdrop_dc);
    backdrop_dc = NULL;
    backdrop = backdrop_old = NULL;
}

static void draw_sprite(HDC target, int x, int y, int picture)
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

static int slot_left(int s)
{
    return origin_x + slots[s].x;
}

static int slot_top(int s)
{
    return origin_y + slots[s].y;
}

static void undraw_slot(int s)
{
    if (!scene_picture || !scene_dc)
        return;
    BitBlt(window_dc, slot_left(s), slot_top(s), SPRITE_SIZE, SPRITE_SIZE, scene_dc, slot_left(s) - SCENE_LEFT,
           slot_top(s) - SCENE_TOP, SRCCOPY);
}

static void highlight_off(void)
{
    HWND previous = highlighted;

    highlighted = NULL;
    repaint_now(previous);
}

/* A new fly-in starts from what the window shows: the background and the scene, or, when animals
   placed at once already stand there, the window itself. */
static void make_backdrop(int first)
{
    backdrop_dc = CreateCompatibleDC(window_dc);
    backdrop = CreateCompatibleBitmap(window_dc, window_width, window_height);
    backdrop_old = (HBITMAP)SelectObject(backdrop_dc, backdrop);
    if (first == 0) {
        paint_background(backdrop_dc);
        paint_scene_picture(backdrop_dc);
    } else
        BitBlt(backdrop_dc, 0, 0, window_width, window_height, window_dc, 0, 0, SRCCOPY);
}

static void start_fly_in(int first, int end)
{
    BOOL running = fly_count > 0;
    int s;

    if (!backdrop_dc)
        make_backdrop(first);
    for (s = first; s < end; s++) {
        int dx = origin_x + slots[s].x - (SCENE_LEFT + FLY_START_X);
        int dy = origin_y + slots[s].y - (SCENE_TOP + FLY_START_Y);
        int ax = dx < 0 ? -dx : dx;
        int ay = dy < 0 ? -dy : dy;
        if (ax >= ay) {
            slots[s].step_x = dx < 0 ? -FLY_STEP : FLY_STEP;
            slots[s].step_y = ax ? FLY_STEP * dy / ax : 0;
        } else {
            slots[s].step_y = dy < 0 ? -FLY_STEP : FLY_STEP;
            slots[s].step_x = FLY_STEP * dx / ay;
        }
    }
    fly_count += end - first;
    if (!ten_wait)
        EnableWindow(main_window, FALSE);
    if (!running) {
        /* The fly-in measures its own ten wait; the at-once timer must not speak in the middle. */
        KillTimer(main_window, TIMER_TEN_WAIT);
        SetTimer(main_window, TIMER_FLY_IN, FLY_TICK_MS, NULL);
        busy = TRUE;
        fly_ticks = 0;
        fly_phase = 0;
    }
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
        slots[s].cur_x = slots[s].cur_y = 0;
        slots[s].next_x = slots[s].next_y = 0;
        slots[s].active = TRUE;
        slots[s].launched = FALSE;
    }
    if (mode != MODE_NUMBERS && highlighted)
        highlight_off();
    if (animation || fly_count > 0) {
        start_fly_in(first, end);
        return (WORD)end;
    }
    for (s = first; s < end; s++) {
        draw_sprite(window_dc, slot_left(s), slot_top(s), STANDING);
        slots[s].active = FALSE;
    }
    if (ten_wait) {
        busy = TRUE;
        SetTimer(main_window, TIMER_TEN_WAIT, 500, NULL);
    } else {
        if (busy) {
            busy = FALSE;
            KillTimer(main_window, TIMER_TEN_WAIT);
        }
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

    if (busy) {
        if (!IsWindowEnabled(main_window)) {
            EnableWindow(main_window, TRUE);
            /* Disabling took the keyboard focus away. */
            if (GetActiveWindow() == main_window)
                SetFocus(main_window);
        }
        KillTimer(main_window, TIMER_FLY_IN);
        KillTimer(main_window, TIMER_TEN_WAIT);
        ten_wait = FALSE;
        busy = FALSE;
        fly_count = 0;
        release_placement();
    }
    /* Animals still waiting to fly belong to the cancelled placement. */
    for (int s = 0; s < 10; s++)
        slots[s].active = FALSE;
    delete_backdrop();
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
        BitBlt(target, SCENE_LEFT, SCENE_TOP, 450, scene_height, scene_dc, 0, 0, SRCCOPY);
        return;
    }
    draw_bitmap(target, scene_picture, SCENE_LEFT, SCENE_TOP, 450, scene_height);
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
        undraw_slot(s);
        draw_sprite(window_dc, slot_left(s), slot_top(s), GONE);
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

/* A typed digit lights its button as a press would; the button then sends nothing. */
static void highlight_typed(int d)
{
    HWND button = number_buttons[d == 0 ? 9 : d - 1];

    if (button)
        SendMessageA(button, WM_LBUTTONDOWN, 0, FROM_BUTTON);
}

static void numbers_digit(int d, BOOL typed)
{
    if (ten_wait) {
        ten_wait = FALSE;
        if (d != 0)
            return;
        if (typed)
            highlight_typed(0);
        placed_count = place_animals(kind, 1, 10, FALSE);
        return;
    }
    if (!answer_gate || d == 0)
        return;
    if (typed)
        highlight_typed(d);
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
            highlight_typed(d);
        judge(d);
        break;
    case MODE_SUBTRACT:
        if (!answer_gate)
            return;
        if (typed && d != 0)
            highlight_typed(d);
        judge(d);
        break;
    }
}

void ten_wait_timer(void)
{
    KillTimer(main_window, TIMER_TEN_WAIT);
    busy = FALSE;
    ten_wait = FALSE;
    PostMessageA(main_window, WM_COMMAND, CMD_SPEAK, 0);
}

static void launch_next_animal(void)
{
    int s;

    for (s = 0; s < 10; s++) {
        if (slots[s].active && !slots[s].launched) {
            slots[s].launched = TRUE;
            slots[s].cur_x = slots[s].next_x = SCENE_LEFT + FLY_START_X;
            slots[s].cur_y = slots[s].next_y = SCENE_TOP + FLY_START_Y;
            return;
        }
    }
}

static BOOL less_than_a_step(int remaining, int step)
{
    if (remaining < 0)
        remaining = -remaining;
    if (step < 0)
        step = -step;
    return step != 0 && remaining < step;
}

static void land(int s)
{
    draw_sprite(window_dc, slot_left(s), slot_top(s), STANDING);
    if (backdrop_dc)
        draw_sprite(backdrop_dc, slot_left(s), slot_top(s), STANDING);
    slots[s].active = FALSE;
    fly_count--;
}

void fly_in_tick(void)
{
    int s;

    if (fly_count <= 0) {
        KillTimer(main_window, TIMER_FLY_IN);
        return;
    }
    fly_ticks++;
    if (ten_wait && fly_ticks >= FLY_TEN_WAIT_TICKS)
        ten_wait = FALSE;
    /* Once no second digit can come, nothing may reach the window until the animals stand. */
    if (!ten_wait && IsWindowEnabled(main_window))
        EnableWindow(main_window, FALSE);
    if (fly_phase == 0)
        launch_next_animal();
    fly_phase = (fly_phase + 1) % FLY_LAUNCH_TICKS;

    /* Every flying animal is rubbed out before any is drawn again, so none wipes out another. */
    for (s = 0; s < 10; s++) {
        if (slots[s].active && slots[s].launched && backdrop_dc)
            BitBlt(window_dc, slots[s].cur_x, slots[s].cur_y, SPRITE_SIZE, SPRITE_SIZE, backdrop_dc, slots[s].cur_x,
                   slots[s].cur_y, SRCCOPY);
    }
    for (s = 0; s < 10; s++) {
        struct Slot *slot = &slots[s];
        if (!slot->active || !slot->launched)
            continue;
        int remaining_x = slot_left(s) - slot->cur_x;
        int remaining_y = slot_top(s) - slot->cur_y;
        if (less_than_a_step(remaining_x, slot->step_x) || less_than_a_step(remaining_y, slot->step_y)
            || (slot->step_x == 0 && slot->step_y == 0)) {
            land(s);
            continue;
        }
        slot->cur_x = slot->next_x;
        slot->cur_y = slot->next_y;
        slot->next_x = slot->cur_x + slot->step_x;
        slot->next_y = slot->cur_y + slot->step_y;
        draw_sprite(window_dc, slot->cur_x, slot->cur_y, fly_ticks % 3);
    }
    if (fly_count == 0) {
        EnableWindow(main_window, TRUE);
        SetFocus(main_window);
        KillTimer(main_window, TIMER_FLY_IN);
        busy = FALSE;
        PostMessageA(main_window, WM_COMMAND, CMD_SPEAK, 0);
    }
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
    BOOL cancelled = busy;

    keep_alternation = TRUE;
    question_reset(FALSE);
    if (mode == MODE_NUMBERS) {
        if (cancelled)
            answer_gate = TRUE;
    } else {
        SendMessageA(main_window, WM_COMMAND, CMD_ASK, 0);
    }
}
