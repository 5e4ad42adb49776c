/* The fly-in: placed animals set off one after another from one point of the scene and fly to their slots. */
#include <windows.h>

#include "fly_in.h"
#include "frame.h"
#include "game.h"
#include "numbolo.h"
#include "window.h"

#define FLY_START_X 310 /* scene point where every flying animal sets off */
#define FLY_START_Y 205
#define FLY_STEP 10
#define FLY_TICK_MS 160
#define FLY_LAUNCH_TICKS 8
#define FLY_TEN_WAIT_TICKS 12

struct Flight {
    int cur_x, cur_y; /* window point where the animal stands now */
    int next_x, next_y;
    int step_x, step_y;
    BOOL active; /* placed and still to fly */
    BOOL launched;
};

static struct Flight flights[10];
static int fly_count, fly_ticks, fly_phase;

/* The fly-in restores the squares it flies over from a copy of the scene with the animals that
   have landed, so that a flying animal never wipes out one that already stands. */
static HDC backdrop_dc;
static HBITMAP backdrop, backdrop_old;

BOOL fly_in_running(void)
{
    return fly_count > 0;
}

/* A new fly-in starts from what the window shows: the background and the scene, or, when animals
   placed at once already stand there, the window itself. */
static void make_backdrop(int first)
{
    HDC window_dc = placement_dc();

    backdrop_dc = CreateCompatibleDC(window_dc);
    backdrop = CreateCompatibleBitmap(window_dc, window_width, window_height);
    backdrop_old = (HBITMAP)SelectObject(backdrop_dc, backdrop);
    if (first == 0) {
        paint_background(backdrop_dc);
        paint_scene_picture(backdrop_dc);
    } else
        BitBlt(backdrop_dc, 0, 0, window_width, window_height, window_dc, 0, 0, SRCCOPY);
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

void fly_in_start(int first, int end)
{
    BOOL running = fly_count > 0;
    int s;

    if (!backdrop_dc)
        make_backdrop(first);
    for (s = first; s < end; s++) {
        struct Flight *flight = &flights[s];
        POINT target = slot_point(s);
        int dx = target.x - (SCENE_LEFT + FLY_START_X);
        int dy = target.y - (SCENE_TOP + FLY_START_Y);
        int ax = dx < 0 ? -dx : dx;
        int ay = dy < 0 ? -dy : dy;

        flight->cur_x = flight->cur_y = 0;
        flight->next_x = flight->next_y = 0;
        flight->active = TRUE;
        flight->launched = FALSE;
        if (ax >= ay) {
            flight->step_x = dx < 0 ? -FLY_STEP : FLY_STEP;
            flight->step_y = ax ? FLY_STEP * dy / ax : 0;
        } else {
            flight->step_y = dy < 0 ? -FLY_STEP : FLY_STEP;
            flight->step_x = FLY_STEP * dx / ay;
        }
    }
    fly_count += end - first;
    if (!ten_wait_pending())
        EnableWindow(main_window, FALSE);
    if (!running) {
        SetTimer(main_window, TIMER_FLY_IN, FLY_TICK_MS, NULL);
        fly_ticks = 0;
        fly_phase = 0;
    }
}

void fly_in_cancel(void)
{
    KillTimer(main_window, TIMER_FLY_IN);
    fly_count = 0;
    for (int s = 0; s < 10; s++)
        flights[s].active = FALSE;
    delete_backdrop();
}

static void launch_next_animal(void)
{
    for (int s = 0; s < 10; s++) {
        if (flights[s].active && !flights[s].launched) {
            flights[s].launched = TRUE;
            flights[s].cur_x = flights[s].next_x = SCENE_LEFT + FLY_START_X;
            flights[s].cur_y = flights[s].next_y = SCENE_TOP + FLY_START_Y;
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
    POINT at = slot_point(s);

    draw_animal(placement_dc(), at.x, at.y, STANDING);
    if (backdrop_dc)
        draw_animal(backdrop_dc, at.x, at.y, STANDING);
    flights[s].active = FALSE;
    fly_count--;
}

void fly_in_tick(void)
{
    HDC window_dc = placement_dc();
    int s;

    if (fly_count <= 0) {
        KillTimer(main_window, TIMER_FLY_IN);
        return;
    }
    fly_ticks++;
    if (ten_wait_pending() && fly_ticks >= FLY_TEN_WAIT_TICKS)
        end_ten_wait();
    /* Once no second digit can come, nothing may reach the window until the animals stand. */
    if (!ten_wait_pending() && IsWindowEnabled(main_window))
        EnableWindow(main_window, FALSE);
    if (fly_phase == 0)
        launch_next_animal();
    fly_phase = (fly_phase + 1) % FLY_LAUNCH_TICKS;

    /* Every flying animal is rubbed out before any is drawn again, so none wipes out another. */
    for (s = 0; s < 10; s++) {
        if (flights[s].active && flights[s].launched && backdrop_dc)
            BitBlt(window_dc, flights[s].cur_x, flights[s].cur_y, SPRITE_SIZE, SPRITE_SIZE, backdrop_dc,
                   flights[s].cur_x, flights[s].cur_y, SRCCOPY);
    }
    for (s = 0; s < 10; s++) {
        struct Flight *flight = &flights[s];
        if (!flight->active || !flight->launched)
            continue;
        POINT target = slot_point(s);
        int remaining_x = target.x - flight->cur_x;
        int remaining_y = target.y - flight->cur_y;
        if (less_than_a_step(remaining_x, flight->step_x) || less_than_a_step(remaining_y, flight->step_y)
            || (flight->step_x == 0 && flight->step_y == 0)) {
            land(s);
            continue;
        }
        flight->cur_x = flight->next_x;
        flight->cur_y = flight->next_y;
        flight->next_x = flight->cur_x + flight->step_x;
        flight->next_y = flight->cur_y + flight->step_y;
        draw_animal(window_dc, flight->cur_x, flight->cur_y, fly_ticks % 3);
    }
    if (fly_count == 0) {
        EnableWindow(main_window, TRUE);
        SetFocus(main_window);
        KillTimer(main_window, TIMER_FLY_IN);
        fly_in_done();
    }
}
