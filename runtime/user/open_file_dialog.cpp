// The open-file dialog, for now without a window: the headless script answers it, and where no
// answer is waiting the dialog cannot be shown and fails cleanly, as a missing dialog would.
#include "core/event_log.h"
#include "user/input.h"
#include <windows.h>
#include <cstring>
#include <string>

namespace {

DWORD s_last_error = 0;

BOOL fail(DWORD error)
{
    s_last_error = error;
    return FALSE;
}

// Fills the caller's buffers with the chosen path as the dialog does; false when it does not fit.
bool give_path(OPENFILENAMEA& ofn, std::string path)
{
    size_t slash = path.find_last_of("/\\");
    size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find('.', name_at);
    if (dot == std::string::npos && ofn.lpstrDefExt && *ofn.lpstrDefExt) {
        path += ".";
        path += ofn.lpstrDefExt;
    }
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile)
        return false;
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    std::string title = path.substr(name_at);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        size_t n = std::min<size_t>(title.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    ofn.nFileOffset = WORD(name_at);
    size_t ext = path.find('.', name_at);
    ofn.nFileExtension = WORD(ext == std::string::npos ? path.size() : ext + 1);
    return true;
}

}

extern "C" {

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn)
{
    if (!ofn || ofn->lStructSize < sizeof(OPENFILENAMEA))
        return fail(CDERR_INITIALIZATION);
    auto answer = user::take_answer(backend::Event::Kind::OpenFileAnswer);
    if (!answer)
        return fail(CDERR_DIALOGFAILURE);
    if (answer->cancel) {
        core::log_event("openfile", "cancel");
        return fail(0);
    }
    if (!give_path(*ofn, answer->text))
        return fail(FNERR_BUFFERTOOSMALL);
    core::log_event("openfile", core::quoted(ofn->lpstrFile));
    s_last_error = 0;
    return TRUE;
}

DWORD WINAPI CommDlgExtendedError(void) { return s_last_error; }

}
