/* The puzzle selection dialog: ten categories and Random as radio buttons, and OK. */
#include <windows.h>

#include "board.h"
#include "frame.h"
#include "puzzles.h"
#include "window.h"

static INT_PTR CALLBACK selection_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, ID_CATEGORY, ID_RANDOM,
                         board_random_mode() ? ID_RANDOM : ID_CATEGORY + board_category());
        return TRUE;

    case WM_COMMAND:
        /* Only a click notification acts; the dialog ends only through OK. */
        if (wParam >= ID_CATEGORY && wParam <= ID_RANDOM)
            board_choose(main_window, (int)(wParam - ID_CATEGORY));
        else if (wParam == ID_SELECTION_OK)
            EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

void open_selection(HWND owner)
{
    DialogBoxParamA(frame_instance, "PUZZLE", owner, selection_procedure, 0);
}
