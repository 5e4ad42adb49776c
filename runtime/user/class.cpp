// Window classes: registration and lookup by name, without regard to case.
#include "user/class.h"
#include "user/controls.h"
#include "user/user.h"
#include <algorithm>
#include <memory>
#include <strings.h>
#include <vector>

namespace user {

namespace {

std::vector<std::unique_ptr<WindowClass>>& classes()
{
    static std::vector<std::unique_ptr<WindowClass>> list;
    return list;
}

void add_system_class(const char* name, UINT style, WNDPROC proc, HBRUSH brush)
{
    auto c = std::make_unique<WindowClass>();
    c->name = name;
    c->style = style;
    c->proc = proc;
    c->background = brush;
    c->system = true;
    classes().push_back(std::move(c));
}

LRESULT CALLBACK dialog_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    return DefDlgProcA(hwnd, msg, wparam, lparam);
}

void ensure_system_classes()
{
    if (!classes().empty())
        return;
    add_system_class("Button", CS_DBLCLKS | CS_PARENTDC, button_proc, nullptr);
    add_system_class("Static", CS_PARENTDC, static_proc, nullptr);
    add_system_class("Edit", CS_DBLCLKS | CS_PARENTDC, edit_proc, nullptr);
    add_system_class("ListBox", CS_DBLCLKS | CS_PARENTDC, list_box_proc, nullptr);
    add_system_class("ComboBox", CS_DBLCLKS | CS_PARENTDC, combo_box_proc, nullptr);
    add_system_class(dialog_class_name, CS_SAVEBITS | CS_DBLCLKS, dialog_window_proc,
        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    add_system_class(menu_class_name, CS_SAVEBITS, menu_window_proc, reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
}

// Class atoms are small numbers: the position in the list plus a base, as Win32 atoms are >= 0xC000.
constexpr ATOM atom_base = 0xC000;

}

WindowClass* find_class(const char* name)
{
    ensure_system_classes();
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return find_class_by_atom(ATOM(reinterpret_cast<uintptr_t>(name)));
    // A program's own class of a system name (a private "Button") is found before the system one.
    for (bool system : { false, true })
        for (auto& c : classes())
            if (c->system == system && strcasecmp(c->name.c_str(), name) == 0)
                return c.get();
    return nullptr;
}

WindowClass* find_class_by_atom(ATOM atom)
{
    ensure_system_classes();
    // The predefined control atoms of dialog templates.
    switch (atom) {
    case 0x0080:
        return find_class("Button");
    case 0x0081:
        return find_class("Edit");
    case 0x0082:
        return find_class("Static");
    case 0x0083:
        return find_class("ListBox");
    case 0x0085:
        return find_class("ComboBox");
    case 32770:
        return find_class(dialog_class_name);
    default:
        break;
    }
    if (atom < atom_base || size_t(atom - atom_base) >= classes().size())
        return nullptr;
    return classes()[atom - atom_base].get();
}

void reset_classes()
{
    classes().clear();
    ensure_system_classes();
}

}

using namespace user;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc)
{
    ensure_system_classes();
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName)
        return 0;
    if (WindowClass* existing = find_class(wc->lpszClassName); existing && !existing->system)
        return 0;
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbWndExtra > 4096)
        return 0;
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->class_extra = wc->cbClsExtra;
    c->window_extra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    classes().push_back(std::move(c));
    return ATOM(atom_base + classes().size() - 1);
}

BOOL WINAPI UnregisterClassA(LPCSTR class_name, HINSTANCE)
{
    WindowClass* c = find_class(class_name);
    if (!c || c->system)
        return FALSE;
    for (HWND h : all_windows())
        if (window_of(h)->window_class == c)
            return FALSE;
    auto& list = classes();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            return TRUE;
        }
    return FALSE;
}

BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR class_name, LPWNDCLASSA wc)
{
    WindowClass* c = find_class(class_name);
    if (!c || !wc)
        return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->class_extra;
    wc->cbWndExtra = c->window_extra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = class_name;
    return TRUE;
}

ULONG_PTR WINAPI GetClassLongA(HWND hwnd, int index)
{
    Window* w = window_of(hwnd);
    if (!w || !w->window_class)
        return 0;
    WindowClass* c = w->window_class;
    switch (index) {
    case GCL_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c->background);
    case GCL_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCL_HICON:
        return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCL_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
        return c->style;
    default:
        return 0;
    }
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR name, int max_count)
{
    Window* w = window_of(hwnd);
    if (!w || !name || max_count <= 0)
        return 0;
    const std::string& n = w->window_class ? w->window_class->name : w->class_name;
    int count = std::min<int>(int(n.size()), max_count - 1);
    n.copy(name, size_t(count));
    name[count] = 0;
    return count;
}
