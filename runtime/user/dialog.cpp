// Dialogs: templates, modal and modeless dialog boxes, the dialog manager's keys and the dialog helpers.
#include "core/event_log.h"
#include "core/settings.h"
#include "kernel/resources.h"
#include "user/user.h"
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace user {

namespace {

struct ItemTemplate {
    DWORD style { 0 };
    DWORD ex_style { 0 };
    short x { 0 }, y { 0 }, cx { 0 }, cy { 0 };
    WORD id { 0 };
    std::string class_name;
    ATOM class_atom { 0 };
    std::string text;
};

struct DialogTemplate {
    DWORD style { 0 };
    DWORD ex_style { 0 };
    short x { 0 }, y { 0 }, cx { 0 }, cy { 0 };
    std::string title;
    std::vector<ItemTemplate> items;
};

// Reads the little-endian pieces of a DLGTEMPLATE, refusing anything that runs past the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> d)
        : m_data(d)
    {
    }
    bool ok() const { return m_ok; }
    WORD word()
    {
        if (m_at + 2 > m_data.size()) {
            m_ok = false;
            return 0;
        }
        WORD v = WORD(m_data[m_at] | (m_data[m_at + 1] << 8));
        m_at += 2;
        return v;
    }
    DWORD dword()
    {
        DWORD lo = word();
        return lo | (DWORD(word()) << 16);
    }
    std::string text()
    {
        std::string s;
        while (m_ok) {
            WORD c = word();
            if (!c)
                break;
            s += char(c < 256 ? c : '?');
        }
        return s;
    }
    // A name or ordinal: 0 for none, 0xFFFF and a number, or a string.
    std::string name_or_ordinal(WORD* ordinal)
    {
        WORD first = word();
        if (first == 0)
            return {};
        if (first == 0xFFFF) {
            WORD n = word();
            if (ordinal)
                *ordinal = n;
            return {};
        }
        m_at -= 2;
        return text();
    }
    void align4() { m_at = (m_at + 3) & ~size_t(3); }
    void skip(size_t n) { m_at += n; }

private:
    std::span<const uint8_t> m_data;
    size_t m_at { 0 };
    bool m_ok { true };
};

std::optional<DialogTemplate> parse(std::span<const uint8_t> d)
{
    Reader r(d);
    DialogTemplate t;
    t.style = r.dword();
    if (t.style == 0xFFFF0001)
        return std::nullopt; // the extended form is not produced by our resource compiler
    t.ex_style = r.dword();
    WORD count = r.word();
    t.x = short(r.word());
    t.y = short(r.word());
    t.cx = short(r.word());
    t.cy = short(r.word());
    r.name_or_ordinal(nullptr); // menu
    r.name_or_ordinal(nullptr); // class
    t.title = r.text();
    if (t.style & DS_SETFONT) {
        r.word();
        r.text();
    }
    for (WORD i = 0; i < count && r.ok(); ++i) {
        r.align4();
        ItemTemplate item;
        item.style = r.dword();
        item.ex_style = r.dword();
        item.x = short(r.word());
        item.y = short(r.word());
        item.cx = short(r.word());
        item.cy = short(r.word());
        item.id = r.word();
        WORD atom = 0;
        item.class_name = r.name_or_ordinal(&atom);
        item.class_atom = atom;
        WORD text_ordinal = 0;
        item.text = r.name_or_ordinal(&text_ordinal);
        WORD extra = r.word();
        r.skip(extra);
        t.items.push_back(item);
    }
    if (!r.ok())
        return std::nullopt;
    return t;
}

struct BaseUnits {
    int x { 0 };
    int y { 0 };
};

BaseUnits& base_units()
{
    static BaseUnits b;
    if (!b.x) {
        // The average width of the system font's letters, rounded, and its height.
        HDC hdc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(hdc, system_font());
        SIZE size {};
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        GetTextExtentPoint32A(hdc, letters, 52, &size);
        TEXTMETRICA tm {};
        GetTextMetricsA(hdc, &tm);
        SelectObject(hdc, old);
        ReleaseDC(nullptr, hdc);
        b.x = size.cx > 0 ? int((size.cx / 26 + 1) / 2) : 8;
        b.y = tm.tmHeight > 0 ? int(tm.tmHeight) : 16;
    }
    return b;
}

int to_x(int units) { return units * base_units().x / 4; }
int to_y(int units) { return units * base_units().y / 8; }

HWND create_from_template(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param)
{
    DWORD ex_style = t.ex_style | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    DWORD style = t.style;
    RECT r { 0, 0, to_x(t.cx), to_y(t.cy) };
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
    POINT pos { to_x(t.x) + r.left, to_y(t.y) + r.top };
    HWND parent = owner;
    if (style & WS_CHILD) {
        if (!window_of(owner))
            return nullptr;
    } else {
        if (owner)
            owner = root_of(owner);
        if (style & DS_CENTER) {
            RECT area { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
            if (owner)
                GetWindowRect(owner, &area);
            pos = { area.left + (area.right - area.left - (r.right - r.left)) / 2,
                area.top + (area.bottom - area.top - (r.bottom - r.top)) / 2 };
        } else if (!(style & DS_ABSALIGN) && owner) {
            // The template's position is measured from the owner's client area.
            ClientToScreen(owner, &pos);
        }
        parent = owner;
    }
    HWND hwnd = create_window(ex_style, dialog_class_name, t.title.c_str(), style & ~WS_VISIBLE, pos.x, pos.y,
        r.right - r.left, r.bottom - r.top, parent, nullptr, instance, nullptr, true);
    Window* w = window_of(hwnd);
    if (!w)
        return nullptr;
    w->dialog = new DialogData;
    w->dialog->proc = proc;
    for (const ItemTemplate& item : t.items) {
        const char* class_name = item.class_name.c_str();
        if (item.class_name.empty())
            class_name = reinterpret_cast<const char*>(uintptr_t(item.class_atom));
        if (!find_class(class_name))
            continue;
        create_window(item.ex_style | WS_EX_NOPARENTNOTIFY, class_name, item.text.c_str(), item.style | WS_CHILD,
            to_x(item.x), to_y(item.y), to_x(item.cx), to_y(item.cy), hwnd,
            reinterpret_cast<HMENU>(uintptr_t(item.id)), instance, nullptr, true);
        if (!window_of(hwnd))
            return nullptr;
    }
    HWND first = first_tab_stop(hwnd);
    INT_PTR focus = proc ? proc(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) : TRUE;
    if (!(w = window_of(hwnd)))
        return nullptr;
    if (focus)
        w->dialog->saved_focus = first;
    if (t.style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return window_of(hwnd) ? hwnd : nullptr;
}

bool dialog_done(HWND dialog)
{
    Window* w = window_of(dialog);
    if (w && w->dialog && !w->dialog->ended && w->dialog->answer)
        w->dialog->answer(dialog);
    w = window_of(dialog);
    return !w || !w->dialog || w->dialog->ended;
}

HWND default_button(HWND dialog)
{
    Window* d = window_of(dialog);
    if (!d)
        return nullptr;
    for (HWND c : d->children)
        if (send(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return c;
    return nullptr;
}

void send_command(HWND dialog, int id)
{
    send(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void focus_control(HWND dialog)
{
    Window* w = window_of(dialog);
    HWND target = w->dialog->saved_focus;
    if (!window_of(target) || !IsChild(dialog, target) || !IsWindowEnabled(target))
        target = first_tab_stop(dialog);
    // The focus given to a radio button goes to the checked button of its group.
    if (target)
        target = checked_radio_for(target);
    SetFocus(target ? target : dialog);
}

}

int dialog_base_x() { return base_units().x; }
int dialog_base_y() { return base_units().y; }

HWND create_dialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    auto bytes = kernel::resource_bytes(instance, RT_DIALOG, name);
    if (!bytes)
        return nullptr;
    return create_dialog_from_bytes(instance, *bytes, owner, proc, param);
}

HWND create_dialog_from_bytes(HINSTANCE instance, std::span<const uint8_t> bytes, HWND owner, DLGPROC proc, LPARAM param)
{
    auto t = parse(bytes);
    if (!t)
        return nullptr;
    return create_from_template(instance, *t, owner, proc, param);
}

HWND create_modal_frame(const char* caption, int client_width, int client_height, HWND owner, DLGPROC proc)
{
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    RECT outer { 0, 0, client_width, client_height };
    AdjustWindowRectEx(&outer, style, FALSE, WS_EX_DLGMODALFRAME);
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    RECT area { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    if (owner && !IsIconic(owner))
        GetWindowRect(owner, &area);
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - height));
    HWND hwnd = create_window(WS_EX_DLGMODALFRAME, dialog_class_name, caption, style, x, y, width, height, owner,
        nullptr, nullptr, nullptr, true);
    Window* w = window_of(hwnd);
    if (!w)
        return nullptr;
    w->dialog = new DialogData;
    w->dialog->proc = proc;
    return hwnd;
}

// Runs a modal dialog or message box: owner disabled while it is open, activation and focus back after.
INT_PTR run_modal(HWND dialog, HWND owner, const char* end_kind)
{
    if (!dialog_done(dialog) && !IsWindowVisible(dialog))
        ShowWindow(dialog, SW_SHOWNORMAL);
    // The dialog takes the activation before its owner is disabled, so the owner's focus leaves while the
    // dialog is already the active window.
    bool disabled_owner = owner && window_of(owner) && IsWindowEnabled(owner);
    if (disabled_owner)
        EnableWindow(owner, FALSE);
    modal_loop(dialog, dialog_done);
    Window* w = window_of(dialog);
    INT_PTR result = w && w->dialog ? w->dialog->result : -1;
    // The box has closed once it has ended; what the owner does on getting the focus back comes after.
    if (end_kind)
        core::log_event(end_kind, std::to_string(result));
    if (disabled_owner && window_of(owner))
        EnableWindow(owner, TRUE);
    if (w)
        DestroyWindow(dialog);
    return result;
}

}

using namespace user;

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param)
{
    core::log_event("dialog", core::quoted(text_of_name(template_name)));
    return create_dialog(instance, template_name, owner, proc, param);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param)
{
    core::log_event("dialog", core::quoted(text_of_name(template_name)));
    if (owner)
        owner = root_of(owner);
    HWND dialog = create_dialog(instance, template_name, owner, proc, param);
    if (!dialog)
        return -1;
    return run_modal(dialog, owner, "dialog-end");
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result)
{
    Window* w = window_of(dialog);
    if (!w || !w->dialog)
        return FALSE;
    w->dialog->ended = true;
    w->dialog->result = result;
    return TRUE;
}

LRESULT WINAPI DefDlgProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    if (!w->dialog)
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    if (DLGPROC proc = w->dialog->proc) {
        w->dialog->msg_result = 0;
        INT_PTR handled = proc(hwnd, msg, wparam, lparam);
        if (!(w = window_of(hwnd)) || !w->dialog)
            return handled;
        if (handled) {
            // These messages return the procedure's own value; the others what it left in DWL_MSGRESULT.
            if ((msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG)
                return handled;
            return w->dialog->msg_result;
        }
    }
    switch (msg) {
    case WM_CLOSE:
        send_command(hwnd, IDCANCEL);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) != WA_INACTIVE)
            focus_control(hwnd);
        else if (HWND f = GetFocus(); f && IsChild(hwnd, f))
            w->dialog->saved_focus = f;
        return 0;
    case WM_SETFOCUS:
        focus_control(hwnd);
        return 0;
    case DM_GETDEFID:
        if (HWND b = default_button(hwnd))
            return MAKELRESULT(GetDlgCtrlID(b), 0x534B);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg)
{
    if (!msg || !window_of(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        LRESULT code = send(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        HWND focus = GetFocus();
        bool shift = GetKeyState(VK_SHIFT) & 0x8000;
        if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
            switch (msg->wParam) {
            case VK_TAB:
                if (!(code & DLGC_WANTTAB)) {
                    if (HWND next = next_tab_stop(dialog, focus, shift)) {
                        SetFocus(next);
                        // An edit box reached with Tab has its whole text selected, ready to be typed over.
                        if (window_of(next) && (send(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
                            send(next, EM_SETSEL, 0, -1);
                    }
                    return TRUE;
                }
                break;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (!(code & DLGC_WANTARROWS) && focus && IsChild(dialog, focus)) {
                    bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    HWND next = next_in_group(dialog, focus, back);
                    if (next && next != focus) {
                        SetFocus(next);
                        Window* n = window_of(next);
                        if (n && (n->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON
                            && (send(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                            send(next, BM_CLICK);
                    }
                    return TRUE;
                }
                break;
            case VK_RETURN: {
                int id = IDOK;
                if (focus && IsChild(dialog, focus) && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                    id = GetDlgCtrlID(focus);
                else if (LRESULT def = send(dialog, DM_GETDEFID, 0, 0); HIWORD(def) == 0x534B)
                    id = LOWORD(def);
                send_command(dialog, id);
                return TRUE;
            }
            case VK_ESCAPE:
                send_command(dialog, IDCANCEL);
                return TRUE;
            default:
                break;
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    Window* d = window_of(dialog);
    if (!d)
        return nullptr;
    for (HWND c : d->children)
        if (int(window_of(c)->id) == id)
            return c;
    return nullptr;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR text, int max_count)
{
    if (text && max_count > 0)
        text[0] = 0;
    return UINT(GetWindowTextA(GetDlgItem(dialog, id), text, max_count));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed)
{
    std::string s = is_signed ? std::to_string(int(value)) : std::to_string(value);
    return SetDlgItemTextA(dialog, id, s.c_str());
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? send(item, msg, wparam, lparam) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id)
{
    if (!window_of(dialog))
        return FALSE;
    for (int id = first_id; id <= last_id; ++id)
        if (HWND item = GetDlgItem(dialog, id))
            send(item, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    send(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0)); }

LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(dialog_base_x(), dialog_base_y()); }

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!rect || !window_of(dialog))
        return FALSE;
    rect->left = to_x(rect->left);
    rect->right = to_x(rect->right);
    rect->top = to_y(rect->top);
    rect->bottom = to_y(rect->bottom);
    return TRUE;
}
