/* The keyboard: eighteen keys of class "Keys" that sound their notes. */
#include "window.h"

LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_ERASEBKGND:
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
