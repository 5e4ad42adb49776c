/* The puzzle board: eleven pictures of a category dragged onto their silhouettes, and the celebration. */
#include <windows.h>

#include "board.h"
#include "frame.h"
#include "picture.h"
#include "puzzles.h"

#define PIECE_COUNT 11
#define PIECE_WIDTH 100
#define PICTURE_HEIGHT 75 /* the height of the pictures in a set's library */
#define SHORT_PIECE_HEIGHT 55

#define BOARD_X 15
#define BOARD_Y 97
#define SHORT_BOARD_Y 70
#define BOARD_WIDTH 600
#define BOARD_HEIGHT 265

/* A window lower than this squeezes the board's rows. */
#define FULL_WINDOW_HEIGHT 480

/* The piece hangs from the cursor by this point, and the release is judged around its slot. */
#define GRAB_X 50
#define GRAB_Y 37
#define SNAP_LEFT 50
#define SNAP_RIGHT 150
#define SNAP_ABOVE 37
#define SNAP_BELOW 112

/* The piece follows the mouse on every MOVE_STEP-th move message. */
#define MOVE_STEP 8

#define BACKGROUND_WIDTH 640
#define BACKGROUND_HEIGHT 480

#define SMILE_SIZE 50
#define SMILE_COUNT 20
#define SMILES_PER_ROW 10
#define SMILE_X 15
#define SMILE_DX 70
#define SMILE_Y 23
#define SMILE_DY 360
#define SMILE_PERIOD 150

struct Piece {
    int board_slot; /* where it belongs: always its own number */
    int tray_slot;  /* where it rests while loose */
    HBITMAP image;  /* the picture on black, drawn with SRCPAINT */
    HBITMAP mask;   /* black inside the shape, white outside, drawn with SRCAND */
    BOOL placed;
    int x, y;
};

/* Where each piece belongs on the board, and the resting places in the margins above and below it
   (top-left corners in client pixels, for a full-height window). */
static const POINT full_board_slots[PIECE_COUNT] = {
    { 25, 107 }, { 165, 107 }, { 305, 107 }, { 445, 107 }, { 95, 192 }, { 252, 187 },
    { 375, 187 }, { 25, 267 }, { 165, 267 }, { 305, 267 }, { 445, 267 },
};
static const POINT full_tray_slots[PIECE_COUNT] = {
    { 30, 2 }, { 150, 2 }, { 270, 2 }, { 390, 2 }, { 510, 2 }, { 0, 372 },
    { 108, 372 }, { 216, 372 }, { 324, 372 }, { 432, 372 }, { 540, 372 },
};

/* Ten fixed shuffles: entry i of a row is the tray slot of piece i. */
static const BYTE tray_orders[10][PIECE_COUNT] = {
    { 5, 7, 9, 10, 8, 2, 1, 3, 4, 6, 0 },
    { 6, 9, 5, 7, 8, 10, 4, 2, 1, 0, 3 },
    { 2, 5, 1, 4, 3, 7, 9, 8, 6, 10, 0 },
    { 1, 9, 2, 8, 3, 7, 4, 6, 10, 5, 0 },
    { 3, 8, 4, 7, 5, 0, 6, 2, 9, 1, 10 },
    { 9, 5, 4, 3, 0, 2, 10, 1, 6, 7, 8 },
    { 7, 4, 5, 2, 0, 1, 10, 3, 9, 8, 6 },
    { 8, 2, 1, 7, 5, 4, 6, 3, 0, 9, 10 },
    { 1, 0, 3, 8, 7, 5, 6, 4, 9, 10, 2 },
    { 4, 6, 5, 3, 2, 1, 7, 9, 0, 10, 8 },
};

/* A press is either on nothing (the mouse is captured until the release) or drags a piece. */
enum Press { PRESS_NONE, PRESS_ON_NOTHING, PRESS_DRAGGING };

static struct Piece pieces[PIECE_COUNT];
static WORD category = 0;
static BOOL random_mode = TRUE;
static int placed_count;
static int held_piece = NO_PIECE;
static enum Press press = PRESS_NONE;
static BYTE move_counter;
static WORD last_tick;
static BOOL first_load = TRUE;
static int smile_step;

static int piece_height = PICTURE_HEIGHT;
static int board_y = BOARD_Y;
static POINT board_slots[PIECE_COUNT];
static POINT tray_slots[PIECE_COUNT];

/* What a drag holds from the press to the release: the window's context, the saved window with
   the piece's resting place cleared to white, and a context for the piece's pictures (squeezed
   copies of them on a short screen). */
struct Drag {
    HDC window_dc;
    HDC background_dc;
    HBITMAP background;
    HGDIOBJ old_background;
    HBRUSH white_brush;
    HDC piece_dc;
    HGDIOBJ old_piece;
    HBITMAP image;
    HBITMAP mask;
    BOOL squeezed;
};
static struct Drag drag;

void board_choose_layout(int height)
{
    BOOL short_screen = height < FULL_WINDOW_HEIGHT;
    piece_height = short_screen ? SHORT_PIECE_HEIGHT : PICTURE_HEIGHT;
    board_y = short_screen ? SHORT_BOARD_Y : BOARD_Y;
    for (int i = 0; i < PIECE_COUNT; i++) {
        board_slots[i] = full_board_slots[i];
        tray_slots[i] = full_tray_slots[i];
        if (short_screen) {
            board_slots[i].y = full_board_slots[i].y * 7 / 10;
            tray_slots[i].y = full_tray_slots[i].y * 7 / 10;
        }
    }
}

static BOOL short_screen(void)
{
    return piece_height != PICTURE_HEIGHT;
}

/* Random never repeats the category on show: a drawn digit equal to it gives way to the next one. */
static WORD draw_category(void)
{
    WORD drawn = (WORD)(LOWORD(GetTickCount()) % CATEGORY_COUNT);
    if (drawn == category)
        drawn = (WORD)((drawn + 1) % CATEGORY_COUNT);
    return drawn;
}

static void delete_pictures(void)
{
    for (int i = 0; i < PIECE_COUNT; i++) {
        delete_bitmaps(&pieces[i].image, 1);
        delete_bitmaps(&pieces[i].mask, 1);
    }
}

void load_puzzle(HWND window)
{
    placed_count = 0;
    if (random_mode)
        category = draw_category();

    char library_name[] = "PZ0.DLL";
    library_name[2] = (char)('0' + category);
    /* A missing or damaged library gives no module, and every picture asked of it is missing. */
    HMODULE library = LoadLibraryA(library_name);

    WORD tick = LOWORD(GetTickCount());
    int row = (last_tick + tick) % 10;
    last_tick = tick;

    if (!first_load)
        delete_pictures();
    first_load = FALSE;

    for (int i = 0; i < PIECE_COUNT; i++) {
        struct Piece *piece = &pieces[i];
        char name[8];
        wsprintfA(name, "p%d", i);
        piece->image = LoadBitmapA(library, name);
        wsprintfA(name, "p%dm", i);
        piece->mask = LoadBitmapA(library, name);
        piece->placed = FALSE;
        piece->board_slot = i;
        piece->tray_slot = tray_orders[row][i];
        piece->x = tray_slots[piece->tray_slot].x;
        piece->y = tray_slots[piece->tray_slot].y;
    }
    if (library)
        FreeLibrary(library);

    InvalidateRect(window, NULL, TRUE);
    UpdateWindow(window);
}

int hit_piece(int x, int y)
{
    for (int i = 0; i < PIECE_COUNT; i++) {
        const struct Piece *piece = &pieces[i];
        if (piece->x < x && x < piece->x + PIECE_WIDTH && piece->y < y && y < piece->y + piece_height)
            return piece->placed ? NO_PIECE : i;
    }
    return NO_PIECE;
}

/* A piece's mask alone (its silhouette) or the whole piece, squeezed on a short screen. */
static void draw_silhouette(HDC dc, const struct Piece *piece, int x, int y)
{
    if (short_screen())
        draw_bitmap_stretched(dc, piece->mask, x, y, PIECE_WIDTH, piece_height, PIECE_WIDTH, PICTURE_HEIGHT, SRCAND);
    else
        draw_bitmap_part(dc, piece->mask, x, y, PIECE_WIDTH, piece_height, 0, 0, SRCAND);
}

static void draw_piece(HDC dc, const struct Piece *piece)
{
    if (short_screen())
        draw_sprite_stretched(dc, piece->image, piece->mask, piece->x, piece->y, PIECE_WIDTH, piece_height,
                              PIECE_WIDTH, PICTURE_HEIGHT);
    else
        draw_sprite(dc, piece->image, piece->mask, piece->x, piece->y, PIECE_WIDTH, piece_height);
}

void board_paint(HDC dc, HBITMAP board_picture)
{
    draw_bitmap(dc, board_picture, BOARD_X, board_y, BOARD_WIDTH, BOARD_HEIGHT);
    /* Squeezing drops whole rows, the same ones from a mask and its picture. */
    int old_mode = SetStretchBltMode(dc, COLORONCOLOR);
    for (int i = 0; i < PIECE_COUNT; i++) {
        POINT slot = board_slots[pieces[i].board_slot];
        draw_silhouette(dc, &pieces[i], slot.x, slot.y);
    }
    for (int i = 0; i < PIECE_COUNT; i++)
        draw_piece(dc, &pieces[i]);
    SetStretchBltMode(dc, old_mode);
}

/* A 100 x 55 copy of a piece's picture for a short screen. */
static HBITMAP squeezed_copy(HBITMAP picture)
{
    HBITMAP copy = CreateCompatibleBitmap(drag.window_dc, PIECE_WIDTH, SHORT_PIECE_HEIGHT);
    HDC source = CreateCompatibleDC(drag.window_dc);
    HGDIOBJ old_source = SelectObject(source, picture);
    HGDIOBJ old_copy = SelectObject(drag.piece_dc, copy);
    SetStretchBltMode(drag.piece_dc, COLORONCOLOR);
    StretchBlt(drag.piece_dc, 0, 0, PIECE_WIDTH, SHORT_PIECE_HEIGHT, source, 0, 0, PIECE_WIDTH, PICTURE_HEIGHT,
               SRCCOPY);
    SelectObject(drag.piece_dc, old_copy);
    SelectObject(source, old_source);
    DeleteDC(source);
    return copy;
}

/* The held piece straight onto the window. */
static void draw_held_piece(void)
{
    const struct Piece *piece = &pieces[held_piece];
    if (!drag.image || !drag.mask)
        return;
    SelectObject(drag.piece_dc, drag.mask);
    BitBlt(drag.window_dc, piece->x, piece->y, PIECE_WIDTH, piece_height, drag.piece_dc, 0, 0, SRCAND);
    SelectObject(drag.piece_dc, drag.image);
    BitBlt(drag.window_dc, piece->x, piece->y, PIECE_WIDTH, piece_height, drag.piece_dc, 0, 0, SRCPAINT);
}

/* Puts back what the saved window shows under the held piece's rectangle. */
static void restore_under_held_piece(void)
{
    const struct Piece *piece = &pieces[held_piece];
    BitBlt(drag.window_dc, piece->x, piece->y, PIECE_WIDTH, piece_height, drag.background_dc, piece->x, piece->y,
           SRCCOPY);
}

static void start_drag(HWND window)
{
    const struct Piece *piece = &pieces[held_piece];
    drag.window_dc = GetDC(window);
    drag.background_dc = CreateCompatibleDC(drag.window_dc);
    drag.background = CreateCompatibleBitmap(drag.window_dc, BACKGROUND_WIDTH, BACKGROUND_HEIGHT);
    drag.old_background = SelectObject(drag.background_dc, drag.background);
    drag.white_brush = CreateSolidBrush(RGB(255, 255, 255));

    RECT resting = { piece->x, piece->y, piece->x + PIECE_WIDTH, piece->y + piece_height };
    FillRect(drag.window_dc, &resting, drag.white_brush);
    BitBlt(drag.background_dc, 0, 0, BACKGROUND_WIDTH, window_height, drag.window_dc, 0, 0, SRCCOPY);

    drag.piece_dc = CreateCompatibleDC(drag.window_dc);
    drag.old_piece = GetCurrentObject(drag.piece_dc, OBJ_BITMAP);
    drag.squeezed = short_screen() && piece->image && piece->mask;
    drag.image = drag.squeezed ? squeezed_copy(piece->image) : piece->image;
    drag.mask = drag.squeezed ? squeezed_copy(piece->mask) : piece->mask;
    draw_held_piece();
}

static void end_drag(HWND window)
{
    SelectObject(drag.piece_dc, drag.old_piece);
    DeleteDC(drag.piece_dc);
    if (drag.squeezed) {
        DeleteObject(drag.image);
        DeleteObject(drag.mask);
    }
    SelectObject(drag.background_dc, drag.old_background);
    DeleteObject(drag.background);
    DeleteDC(drag.background_dc);
    DeleteObject(drag.white_brush);
    ReleaseDC(window, drag.window_dc);
    drag = {};
}

static void start_celebration(HWND window)
{
    EnableWindow(GetDlgItem(window, ID_NEXT), FALSE);
    smile_step = 0;
    SetTimer(window, TIMER_SMILE, SMILE_PERIOD, NULL);
    play_wave(frame_instance, "WIN");
}

/* The held piece snaps onto its slot when the release is near it; otherwise it goes back to the tray. */
static void settle_held_piece(HWND window, BOOL may_snap, int x, int y)
{
    struct Piece *piece = &pieces[held_piece];
    restore_under_held_piece();
    POINT slot = board_slots[piece->board_slot];
    if (may_snap && slot.x - SNAP_LEFT < x && x < slot.x + SNAP_RIGHT && slot.y - SNAP_ABOVE < y &&
        y < slot.y + SNAP_BELOW) {
        piece->placed = TRUE;
        piece->x = slot.x;
        piece->y = slot.y;
        MessageBeep(0);
        placed_count++;
    } else {
        piece->x = tray_slots[piece->tray_slot].x;
        piece->y = tray_slots[piece->tray_slot].y;
    }
    draw_held_piece();
    if (piece->placed && placed_count == PIECE_COUNT)
        start_celebration(window);
}

void board_press(HWND window, int x, int y)
{
    if (press != PRESS_NONE)
        return;
    SetCapture(window);
    press = PRESS_ON_NOTHING;
    held_piece = hit_piece(x, y);
    if (held_piece == NO_PIECE)
        return;
    start_drag(window);
    press = PRESS_DRAGGING;
}

void board_move(HWND window, int x, int y)
{
    move_counter = (BYTE)((move_counter + 1) % MOVE_STEP);
    if (press != PRESS_DRAGGING || move_counter != 0)
        return;
    restore_under_held_piece();
    pieces[held_piece].x = x - GRAB_X;
    pieces[held_piece].y = y - GRAB_Y;
    draw_held_piece();
}

/* Ends the press; its release point is judged only when the release came. The press is over before
   the capture goes, so the capture's loss that the release itself causes finds nothing to end. */
static void end_press(HWND window, BOOL released, int x, int y)
{
    enum Press ended = press;
    press = PRESS_NONE;
    if (GetCapture() == window)
        ReleaseCapture();
    if (ended == PRESS_DRAGGING) {
        settle_held_piece(window, released, x, y);
        end_drag(window);
    }
    held_piece = NO_PIECE;
}

void board_release(HWND window, int x, int y)
{
    if (press != PRESS_NONE)
        end_press(window, TRUE, x, y);
}

void board_cancel_press(HWND window)
{
    if (press != PRESS_NONE)
        end_press(window, FALSE, 0, 0);
}

void board_celebration_step(HWND window, HBITMAP smile)
{
    if (smile_step >= SMILE_COUNT) {
        KillTimer(window, TIMER_SMILE);
        smile_step = 0;
        EnableWindow(GetDlgItem(window, ID_NEXT), TRUE);
        return;
    }
    int x = SMILE_X + SMILE_DX * (smile_step % SMILES_PER_ROW);
    int y = SMILE_Y + SMILE_DY * (smile_step / SMILES_PER_ROW);
    draw_bitmap_in_window(window, smile, x, y, SMILE_SIZE, SMILE_SIZE);
    smile_step++;
}

void board_free(void)
{
    if (press == PRESS_DRAGGING)
        end_drag(main_window);
    press = PRESS_NONE;
    delete_pictures();
}

BOOL board_random_mode(void)
{
    return random_mode;
}

int board_category(void)
{
    return category;
}

void board_choose(HWND window, int choice)
{
    if (choice == category) {
        /* The child picked the category Random had drawn: from now on it is the one chosen. */
        if (random_mode)
            random_mode = FALSE;
        return;
    }
    category = (WORD)choice;
    random_mode = choice == CATEGORY_RANDOM;
    load_puzzle(window);
}
