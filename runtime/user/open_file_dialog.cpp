// GetOpenFileNameA: the classic Open dialog drawn by the runtime: the file-name box, the files of the
// folder that match the chosen type, the folders with "..", the list of types, OK and Cancel. The harness
// may answer it with a path or a cancel instead of a person.
#include "core/event_log.h"
#include "kernel/file.h"
#include "user/common_dialog.h"
#include "user/input.h"
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <strings.h>
#include <string>
#include <vector>

namespace user {

namespace {

namespace fs = std::filesystem;

enum : int {
    ID_NAME_LABEL = 1090,
    ID_NAME = 1152,
    ID_FILES = 1120,
    ID_FOLDERS_LABEL = 1091,
    ID_FOLDER = 1088,
    ID_FOLDERS = 1121,
    ID_TYPES_LABEL = 1089,
    ID_TYPES = 1136,
};

struct Filter {
    std::string text;
    std::vector<std::string> patterns;
};

struct OpenDialog {
    OPENFILENAMEA* ofn { nullptr };
    std::vector<Filter> filters;
    int filter { 0 };
    std::vector<std::string> typed_patterns; // a pattern typed into the name box replaces the type's
    std::string folder;
    DWORD error { 0 };
};

OpenDialog* s_dialog = nullptr;
std::string s_last_folder; // the folder of the last file chosen in this run

std::vector<std::string> split_patterns(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos)
            end = text.size();
        std::string p = text.substr(at, end - at);
        p.erase(0, p.find_first_not_of(' '));
        p.erase(p.find_last_not_of(' ') + 1);
        if (!p.empty())
            out.push_back(p);
        at = end + 1;
    }
    return out;
}

// The pairs of a filter text: display text, patterns; ended by an empty string.
std::vector<Filter> parse_filters(const char* filter)
{
    std::vector<Filter> out;
    while (filter && *filter) {
        Filter f;
        f.text = filter;
        filter += f.text.size() + 1;
        if (!*filter)
            break;
        f.patterns = split_patterns(filter);
        filter += std::strlen(filter) + 1;
        out.push_back(f);
    }
    if (out.empty())
        out.push_back({ "All Files (*.*)", { "*.*" } });
    return out;
}

// Patterns match as on Windows: without regard to case, and "*.*" also matches a name without a dot.
bool matches(const std::vector<std::string>& patterns, const std::string& name)
{
    for (const std::string& p : patterns) {
        std::string pattern = p == "*.*" ? "*" : p;
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0)
            return true;
    }
    return false;
}

bool has_wildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

const std::vector<std::string>& current_patterns(const OpenDialog& d)
{
    return d.typed_patterns.empty() ? d.filters[size_t(d.filter)].patterns : d.typed_patterns;
}

std::string joined_patterns(const std::vector<std::string>& patterns)
{
    std::string out;
    for (const std::string& p : patterns)
        out += (out.empty() ? "" : ";") + p;
    return out;
}

std::string normal(const fs::path& path)
{
    std::string s = path.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s.empty() ? "/" : s;
}

bool by_name(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

// The folder as its label can show it: a path too wide for the label loses its first folders to "...".
std::string folder_shown(HWND label, const std::string& folder)
{
    RECT r {};
    GetClientRect(label, &r);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    auto fits = [&](const std::string& text) {
        SIZE size {};
        GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
        return size.cx <= r.right;
    };
    std::string shown = folder;
    for (size_t cut = folder.find('/', 1); !fits(shown) && cut != std::string::npos; cut = folder.find('/', cut + 1))
        shown = "..." + folder.substr(cut);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return shown;
}

void fill_lists(HWND dialog, OpenDialog& d)
{
    std::vector<std::string> files, folders;
    std::error_code ec;
    for (fs::directory_iterator it(d.folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code kind_error;
        if (it->is_directory(kind_error))
            folders.push_back(name);
        else if (matches(current_patterns(d), name))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end(), by_name);
    std::sort(folders.begin(), folders.end(), by_name);
    if (d.folder != "/")
        folders.insert(folders.begin(), "..");
    HWND file_list = GetDlgItem(dialog, ID_FILES);
    HWND folder_list = GetDlgItem(dialog, ID_FOLDERS);
    SendMessageA(file_list, LB_RESETCONTENT, 0, 0);
    SendMessageA(folder_list, LB_RESETCONTENT, 0, 0);
    for (const std::string& f : files)
        SendMessageA(file_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
    for (const std::string& f : folders)
        SendMessageA(folder_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
    SetDlgItemTextA(dialog, ID_FOLDER, folder_shown(GetDlgItem(dialog, ID_FOLDER), d.folder).c_str());
}

void open_folder(HWND dialog, OpenDialog& d, const std::string& folder)
{
    d.folder = normal(folder);
    fill_lists(dialog, d);
    SetDlgItemTextA(dialog, ID_NAME, joined_patterns(current_patterns(d)).c_str());
    SendDlgItemMessageA(dialog, ID_NAME, EM_SETSEL, 0, -1);
}

std::string start_folder(const OPENFILENAMEA& ofn)
{
    if (ofn.lpstrInitialDir && is_folder(ofn.lpstrInitialDir))
        return ofn.lpstrInitialDir;
    if (ofn.lpstrFile && ofn.nMaxFile && ofn.lpstrFile[0] == '/') {
        std::string given(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
        std::string parent = fs::path(given).parent_path().string();
        if (is_folder(parent))
            return parent;
    }
    if (is_folder(s_last_folder))
        return s_last_folder;
    return pictures_folder();
}

// Fills the caller's buffers with the chosen path; false (and the size it needs) when it does not fit.
bool give_path(OPENFILENAMEA& ofn, const std::string& path)
{
    size_t name_at = path.find_last_of('/') + 1;
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        // The first two bytes of the buffer tell how many characters it would take.
        if (ofn.lpstrFile && ofn.nMaxFile >= 2) {
            WORD need = WORD(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &need, sizeof need);
        }
        return false;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    std::string title = path.substr(name_at);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        size_t n = std::min<size_t>(title.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    ofn.nFileOffset = WORD(name_at);
    size_t dot = path.find_last_of('.');
    ofn.nFileExtension = WORD(dot == std::string::npos || dot < name_at ? path.size() : dot + 1);
    return true;
}

void finish(HWND dialog, OpenDialog& d, bool chosen)
{
    EndDialog(dialog, chosen ? TRUE : FALSE);
}

// Takes what the name box (or the harness) gives: a pattern lists the files, a folder is opened, a file
// ends the dialog.
void accept(HWND dialog, OpenDialog& d, std::string text)
{
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty())
        return;
    if (has_wildcard(text) && text.find('/') == std::string::npos) {
        d.typed_patterns = split_patterns(text);
        fill_lists(dialog, d);
        return;
    }
    fs::path path = text[0] == '/' ? fs::path(text) : fs::path(d.folder) / text;
    std::string full = normal(path);
    if (is_folder(full)) {
        open_folder(dialog, d, full);
        return;
    }
    OPENFILENAMEA& ofn = *d.ofn;
    std::string name = fs::path(full).filename().string();
    if (name.find('.') == std::string::npos && ofn.lpstrDefExt && *ofn.lpstrDefExt)
        full += std::string(".") + ofn.lpstrDefExt;
    std::error_code ec;
    std::string parent = fs::path(full).parent_path().string();
    // Names are matched as Windows matches them, without regard to case: "a" with the default extension
    // "BMP" is the file a.bmp where there is one.
    if (auto found = kernel::file_in_folder(parent, fs::path(full).filename().string()))
        full = normal(*found);
    if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !is_folder(parent)) {
        MessageBoxA(dialog, (full + "\nPath does not exist.\nPlease verify the correct path was given.").c_str(), "Open",
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if ((ofn.Flags & OFN_FILEMUSTEXIST) && !fs::is_regular_file(full, ec)) {
        MessageBoxA(dialog, (full + "\nFile not found.\nPlease verify the correct file name was given.").c_str(), "Open",
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!give_path(ofn, full)) {
        d.error = FNERR_BUFFERTOOSMALL;
        finish(dialog, d, false);
        return;
    }
    ofn.nFilterIndex = DWORD(d.filter + 1);
    s_last_folder = parent;
    finish(dialog, d, true);
}

std::string selected_text(HWND list)
{
    LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (at < 0)
        return {};
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, WPARAM(at), 0);
    std::string text(size_t(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string name_box_text(HWND dialog)
{
    HWND edit = GetDlgItem(dialog, ID_NAME);
    std::string text(size_t(GetWindowTextLengthA(edit)) + 1, '\0');
    GetWindowTextA(edit, text.data(), int(text.size()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void ok_pressed(HWND dialog, OpenDialog& d)
{
    HWND focus = GetFocus();
    if (focus == GetDlgItem(dialog, ID_FOLDERS)) {
        std::string folder = selected_text(focus);
        if (!folder.empty()) {
            open_folder(dialog, d, d.folder + "/" + folder);
            return;
        }
    }
    accept(dialog, d, name_box_text(dialog));
}

void type_chosen(HWND dialog, OpenDialog& d)
{
    LRESULT at = SendDlgItemMessageA(dialog, ID_TYPES, CB_GETCURSEL, 0, 0);
    if (at < 0 || size_t(at) >= d.filters.size())
        return;
    d.filter = int(at);
    d.typed_patterns.clear();
    std::string name = name_box_text(dialog);
    if (name.empty() || has_wildcard(name))
        SetDlgItemTextA(dialog, ID_NAME, joined_patterns(current_patterns(d)).c_str());
    fill_lists(dialog, d);
}

INT_PTR CALLBACK open_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM)
{
    if (!s_dialog)
        return FALSE;
    OpenDialog& d = *s_dialog;
    switch (msg) {
    case WM_INITDIALOG: {
        for (const Filter& f : d.filters)
            SendDlgItemMessageA(dialog, ID_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.text.c_str()));
        SendDlgItemMessageA(dialog, ID_TYPES, CB_SETCURSEL, WPARAM(d.filter), 0);
        fill_lists(dialog, d);
        const OPENFILENAMEA& ofn = *d.ofn;
        std::string name = ofn.lpstrFile && ofn.nMaxFile ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)) : "";
        name = name.substr(name.find_last_of('/') + 1);
        SetDlgItemTextA(dialog, ID_NAME, name.empty() ? joined_patterns(current_patterns(d)).c_str() : name.c_str());
        SendDlgItemMessageA(dialog, ID_NAME, EM_SETSEL, 0, -1);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDOK:
            ok_pressed(dialog, d);
            return TRUE;
        case IDCANCEL:
            finish(dialog, d, false);
            return TRUE;
        case ID_FILES:
            if (HIWORD(wparam) == LBN_SELCHANGE)
                SetDlgItemTextA(dialog, ID_NAME, selected_text(GetDlgItem(dialog, ID_FILES)).c_str());
            else if (HIWORD(wparam) == LBN_DBLCLK)
                accept(dialog, d, selected_text(GetDlgItem(dialog, ID_FILES)));
            return TRUE;
        case ID_FOLDERS:
            if (HIWORD(wparam) == LBN_DBLCLK) {
                std::string folder = selected_text(GetDlgItem(dialog, ID_FOLDERS));
                if (!folder.empty())
                    open_folder(dialog, d, d.folder + "/" + folder);
            }
            return TRUE;
        case ID_TYPES:
            if (HIWORD(wparam) == CBN_SELCHANGE)
                type_chosen(dialog, d);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// The harness's answer is the path chosen, as it stands: a bare name stays a bare name, which the
// program then finds as it finds its own files. Only the default extension and the buffer's size apply.
void harness_answer(HWND dialog)
{
    if (!s_dialog)
        return;
    auto answer = take_answer(backend::Event::Kind::OpenFileAnswer);
    if (!answer)
        return;
    OpenDialog& d = *s_dialog;
    if (answer->cancel) {
        finish(dialog, d, false);
        return;
    }
    std::string path = answer->text;
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.find('.') == std::string::npos && d.ofn->lpstrDefExt && *d.ofn->lpstrDefExt)
        path += std::string(".") + d.ofn->lpstrDefExt;
    if (!give_path(*d.ofn, path)) {
        d.error = FNERR_BUFFERTOOSMALL;
        finish(dialog, d, false);
        return;
    }
    d.ofn->nFilterIndex = DWORD(d.filter + 1);
    if (path.find('/') != std::string::npos)
        s_last_folder = fs::path(path).parent_path().string();
    finish(dialog, d, true);
}

constexpr DWORD edge = WS_EX_CLIENTEDGE;

const ControlSpec open_controls[] = {
    { "Static", "File &name:", SS_LEFT, 0, 10, 8, 190, 16, ID_NAME_LABEL },
    { "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, edge, 10, 26, 190, 24, ID_NAME },
    { "ListBox", "", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, edge, 10, 56, 190, 148, ID_FILES },
    { "Static", "&Folders:", SS_LEFT, 0, 212, 8, 120, 16, ID_FOLDERS_LABEL },
    { "Static", "", SS_LEFT | SS_NOPREFIX, 0, 212, 28, 208, 20, ID_FOLDER },
    { "ListBox", "", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, edge, 212, 56, 124, 148, ID_FOLDERS },
    { "Static", "List files of &type:", SS_LEFT, 0, 10, 212, 190, 16, ID_TYPES_LABEL },
    { "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 10, 230, 190, 110, ID_TYPES },
    { "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 346, 56, 74, 24, IDOK },
    { "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 0, 346, 86, 74, 24, IDCANCEL },
};

}

void reset_open_file_dialog() { s_last_folder.clear(); }

}

using namespace user;

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn)
{
    if (!ofn || ofn->lStructSize < sizeof(OPENFILENAMEA)) {
        set_common_dialog_error(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (s_dialog) {
        set_common_dialog_error(CDERR_DIALOGFAILURE); // one open-file dialog at a time
        return FALSE;
    }
    OpenDialog d;
    d.ofn = ofn;
    d.filters = parse_filters(ofn->lpstrFilter);
    d.filter = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= d.filters.size() ? int(ofn->nFilterIndex - 1) : 0;
    d.folder = normal(start_folder(*ofn));
    struct Current {
        explicit Current(OpenDialog* dialog) { s_dialog = dialog; }
        ~Current() { s_dialog = nullptr; }
    } current(&d);
    INT_PTR result = run_built_dialog(ofn->lpstrTitle ? ofn->lpstrTitle : "Open", 430, 262, ofn->hwndOwner, open_proc,
        open_controls, harness_answer);
    if (result == TRUE) {
        core::log_event("openfile", core::quoted(ofn->lpstrFile));
        set_common_dialog_error(0);
        return TRUE;
    }
    if (result < 0)
        d.error = CDERR_DIALOGFAILURE;
    else if (!d.error)
        core::log_event("openfile", "cancel");
    set_common_dialog_error(d.error);
    return FALSE;
}
