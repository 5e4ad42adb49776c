// Files: bare names in the data and suite folders, OpenFile and the _l functions, CreateFileA and friends.
#include "core/event_log.h"
#include "core/handles.h"
#include "core/settings.h"
#include "kernel/file.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {

namespace {

bool is_regular_file(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

const std::string& data_folder()
{
    const auto& s = core::settings();
    return s.data_dir.empty() ? s.suite_dir : s.data_dir;
}

// Makes `dir` and the folders above it that are missing, private to the user as the data folders
// of the desktop are.
bool make_folders(const std::string& dir)
{
    struct stat info;
    if (::stat(dir.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !make_folders(dir.substr(0, slash)))
        return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

}

bool is_bare_name(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> suite_file(std::string_view bare_name) { return file_in_folder(core::settings().suite_dir, bare_name); }

std::optional<std::string> file_in_folder(const std::string& dir, std::string_view bare_name)
{
    if (!is_bare_name(bare_name))
        return std::nullopt;
    std::string exact = dir + "/" + std::string(bare_name);
    if (is_regular_file(exact))
        return exact;
    DIR* folder = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (!folder)
        return std::nullopt;
    std::optional<std::string> found;
    while (dirent* item = ::readdir(folder)) {
        if (names_equal(item->d_name, bare_name) && is_regular_file(dir + "/" + item->d_name)) {
            found = dir + "/" + item->d_name;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

std::optional<std::string> data_file(std::string_view bare_name) { return file_in_folder(data_folder(), bare_name); }

std::optional<std::string> data_file_for_writing(std::string_view bare_name)
{
    if (!is_bare_name(bare_name))
        return std::nullopt;
    if (auto existing = data_file(bare_name))
        return existing;
    const std::string& dir = data_folder();
    // The data folder is made when the program first writes a file, not before.
    make_folders(dir);
    return dir + "/" + std::string(bare_name);
}

std::optional<std::string> search_file(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    if (!is_bare_name(name)) {
        std::string path(name);
        return is_regular_file(path) ? std::optional(path) : std::nullopt;
    }
    if (auto path = data_file(name))
        return path;
    return suite_file(name);
}

namespace {

int64_t s_changes = 0;
int64_t s_written = 0;

}

void reset_file_faults()
{
    s_changes = 0;
    s_written = 0;
}

void before_file_change(const char* call)
{
    int64_t& changes = s_changes;
    int64_t kill_at = core::settings().fault_kill_at_change;
    if (kill_at == 0 || ++changes != kill_at)
        return;
    // As if the program were killed from outside right before the call: nothing is cleaned up.
    core::log_event("fault", std::string("kill ") + call);
    ::kill(::getpid(), SIGKILL);
}

}

namespace kernel {

namespace {

class OpenedFile final : public core::Object {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::File;
    OpenedFile(int fd, bool writes)
        : core::Object(object_kind)
        , m_fd(fd)
        , m_writes(writes)
    {
    }
    ~OpenedFile() override { ::close(m_fd); }
    int fd() const { return m_fd; }
    bool writes() const { return m_writes; }

private:
    int m_fd;
    bool m_writes;
};

DWORD error_of(int error)
{
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

OpenedFile* opened(const void* handle) { return core::handles().get_as<OpenedFile>(handle); }

OpenedFile* opened(HFILE file) { return opened(reinterpret_cast<void*>(uintptr_t(uint32_t(file)))); }

bool writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)); }

// Opens `path` with open(2) flags and registers it; null with the last error set on failure.
void* open_path(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetLastError(error_of(errno));
        return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    void* handle = core::handles().add(std::make_unique<OpenedFile>(fd, writes(flags)));
    if (!handle)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

// Where an open of `name` with open(2) flags goes: a bare name opened to be changed lies in the
// data folder, one opened only to be read is searched for; any other name is taken as it is.
std::optional<std::string> path_to_open(std::string_view name, int flags)
{
    if (!is_bare_name(name))
        return std::string(name);
    return writes(flags) ? data_file_for_writing(name) : search_file(name);
}

void* open_name(const char* name, int flags)
{
    auto path = path_to_open(name, flags);
    if (!path) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    if (writes(flags))
        before_file_change("open");
    return open_path(*path, flags);
}

std::string current_folder()
{
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

HFILE as_hfile(void* handle) { return handle ? HFILE(uint32_t(reinterpret_cast<uintptr_t>(handle))) : HFILE_ERROR; }

int access_flags(UINT style)
{
    switch (style & 3) {
    case OF_WRITE:
        return O_WRONLY;
    case OF_READWRITE:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

std::optional<int64_t> seek(int fd, int64_t offset, DWORD method)
{
    int whence = method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : SEEK_SET;
    if (method > FILE_END)
        return std::nullopt;
    off_t position = ::lseek(fd, off_t(offset), whence);
    if (position < 0)
        return std::nullopt;
    return int64_t(position);
}

std::optional<size_t> read_all(int fd, void* buffer, size_t bytes)
{
    size_t done = 0;
    while (done < bytes) {
        ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return done;
}

// Writes all of `bytes`; false with errno set when not all could be written. `done` tells how
// much was. A disk made full by BRIMBLE_FAULT takes what fits and then fails as a full one does.
bool write_all(int fd, const void* buffer, size_t bytes, size_t& done)
{
    int64_t& written = s_written;
    int64_t limit = core::settings().fault_disk_full_after;
    size_t allowed = bytes;
    if (limit >= 0)
        allowed = size_t(std::min<int64_t>(int64_t(bytes), std::max<int64_t>(0, limit - written)));
    done = 0;
    while (done < allowed) {
        ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, allowed - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            written += int64_t(done);
            return false;
        }
        done += size_t(n);
    }
    written += int64_t(done);
    if (done < bytes) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

}

}

using namespace kernel;

extern "C" {

HFILE WINAPI OpenFile(LPCSTR file_name, LPOFSTRUCT info, UINT style)
{
    OFSTRUCT scratch;
    if (!info)
        info = &scratch;
    std::memset(info, 0, sizeof *info);
    info->cBytes = sizeof *info;
    auto fail = [&](DWORD error) {
        info->nErrCode = WORD(error);
        SetLastError(error);
        return HFILE_ERROR;
    };
    if (!file_name || !*file_name)
        return fail(ERROR_FILE_NOT_FOUND);

    int flags = access_flags(style);
    if (style & OF_CREATE)
        flags = (flags == O_RDONLY ? O_RDWR : flags) | O_CREAT | O_TRUNC;
    std::optional<std::string> path;
    if (style & OF_DELETE)
        path = is_bare_name(file_name) ? data_file(file_name) : std::optional<std::string>(file_name);
    else
        path = path_to_open(file_name, flags);
    if (!path)
        return fail(ERROR_FILE_NOT_FOUND);
    std::string full = path->starts_with('/') ? *path : current_folder() + "/" + *path;
    size_t copied = std::min(full.size(), size_t(OFS_MAXPATHNAME - 1));
    std::memcpy(info->szPathName, full.data(), copied);
    info->szPathName[copied] = '\0';

    if (style & OF_PARSE)
        return 0;
    if (style & OF_DELETE) {
        before_file_change("OpenFile");
        if (::unlink(path->c_str()) != 0)
            return fail(error_of(errno));
        return 1;
    }
    if (writes(flags))
        before_file_change("OpenFile");
    void* handle = open_path(*path, flags);
    if (!handle)
        return fail(GetLastError());
    HFILE file = as_hfile(handle);
    if (style & OF_EXIST)
        core::handles().remove(handle);
    return file;
}

HFILE WINAPI _lopen(LPCSTR path, int mode)
{
    if (!path)
        return HFILE_ERROR;
    return as_hfile(open_name(path, access_flags(UINT(mode))));
}

HFILE WINAPI _lcreat(LPCSTR path, int)
{
    if (!path)
        return HFILE_ERROR;
    return as_hfile(open_name(path, O_RDWR | O_CREAT | O_TRUNC));
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes)
{
    OpenedFile* f = opened(file);
    if (!f || (!buffer && bytes)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return UINT(HFILE_ERROR);
    }
    auto n = read_all(f->fd(), buffer, bytes);
    return n ? UINT(*n) : UINT(HFILE_ERROR);
}

UINT WINAPI _lwrite(HFILE file, LPCSTR buffer, UINT bytes)
{
    OpenedFile* f = opened(file);
    if (!f || (!buffer && bytes)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return UINT(HFILE_ERROR);
    }
    before_file_change("_lwrite");
    // Writing 0 bytes cuts the file at the current position.
    if (bytes == 0) {
        off_t position = ::lseek(f->fd(), 0, SEEK_CUR);
        if (position < 0 || ::ftruncate(f->fd(), position) != 0)
            return UINT(HFILE_ERROR);
        return 0;
    }
    size_t done = 0;
    if (!write_all(f->fd(), buffer, bytes, done)) {
        SetLastError(error_of(errno));
        return UINT(HFILE_ERROR);
    }
    return UINT(done);
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin)
{
    OpenedFile* f = opened(file);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return HFILE_ERROR;
    }
    auto position = seek(f->fd(), offset, DWORD(origin));
    if (!position || *position > INT32_MAX)
        return HFILE_ERROR;
    return LONG(*position);
}

HFILE WINAPI _lclose(HFILE file)
{
    OpenedFile* f = opened(file);
    if (!f)
        return HFILE_ERROR;
    if (f->writes())
        before_file_change("_lclose");
    core::handles().remove(reinterpret_cast<void*>(uintptr_t(uint32_t(file))));
    return 0;
}

HANDLE WINAPI CreateFileA(LPCSTR file_name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
    HANDLE)
{
    if (!file_name || !*file_name) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    bool reads = access & GENERIC_READ;
    bool writes_data = access & GENERIC_WRITE;
    int flags = reads && writes_data ? O_RDWR : writes_data ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!writes_data) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto path = path_to_open(file_name, flags);
    bool existed = path && ::access(path->c_str(), F_OK) == 0;
    void* handle = open_name(file_name, flags);
    if (!handle)
        return INVALID_HANDLE_VALUE;
    SetLastError((disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) && existed ? ERROR_ALREADY_EXISTS : 0);
    return handle;
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD bytes_read, LPVOID)
{
    if (bytes_read)
        *bytes_read = 0;
    OpenedFile* f = opened(file);
    if (!f || (!buffer && bytes)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto n = read_all(f->fd(), buffer, bytes);
    if (!n) {
        SetLastError(error_of(errno));
        return FALSE;
    }
    if (bytes_read)
        *bytes_read = DWORD(*n);
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD bytes_written, LPVOID)
{
    if (bytes_written)
        *bytes_written = 0;
    OpenedFile* f = opened(file);
    if (!f || (!buffer && bytes)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    before_file_change("WriteFile");
    size_t done = 0;
    bool ok = write_all(f->fd(), buffer, bytes, done);
    if (bytes_written)
        *bytes_written = DWORD(done);
    if (!ok) {
        SetLastError(error_of(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE file)
{
    OpenedFile* f = opened(file);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    before_file_change("FlushFileBuffers");
    if (::fsync(f->fd()) != 0) {
        SetLastError(error_of(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD method)
{
    OpenedFile* f = opened(file);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t offset = distance_high ? int64_t((uint64_t(uint32_t(*distance_high)) << 32) | uint32_t(distance)) : distance;
    auto position = seek(f->fd(), offset, method);
    if (!position) {
        SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (distance_high)
        *distance_high = LONG(uint64_t(*position) >> 32);
    SetLastError(0);
    return DWORD(uint64_t(*position) & 0xFFFFFFFF);
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD size_high)
{
    OpenedFile* f = opened(file);
    struct stat info;
    if (!f || ::fstat(f->fd(), &info) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFF;
    }
    if (size_high)
        *size_high = DWORD(uint64_t(info.st_size) >> 32);
    return DWORD(uint64_t(info.st_size) & 0xFFFFFFFF);
}

BOOL WINAPI CloseHandle(HANDLE object)
{
    OpenedFile* f = opened(object);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (f->writes())
        before_file_change("CloseHandle");
    core::handles().remove(object);
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR file_name)
{
    if (!file_name) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // A bare name is only ever deleted from the data folder, never from the suite's own files.
    auto path = is_bare_name(file_name) ? data_file(file_name) : std::optional<std::string>(file_name);
    if (!path) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    before_file_change("DeleteFileA");
    if (::unlink(path->c_str()) != 0) {
        SetLastError(error_of(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR existing_name, LPCSTR new_name, DWORD flags)
{
    if (!existing_name || !*existing_name || !new_name || !*new_name) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    auto from = is_bare_name(existing_name) ? data_file(existing_name) : std::optional<std::string>(existing_name);
    auto to = is_bare_name(new_name) ? data_file_for_writing(new_name) : std::optional<std::string>(new_name);
    if (!from || !to) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    before_file_change("MoveFileExA");
    int done;
    if (flags & MOVEFILE_REPLACE_EXISTING)
        done = ::rename(from->c_str(), to->c_str());
    else
        done = ::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE);
    if (done != 0) {
        SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : error_of(errno));
        return FALSE;
    }
    if (flags & MOVEFILE_WRITE_THROUGH) {
        // The new name itself must reach the disk: the folder that holds it is synced.
        size_t slash = to->find_last_of('/');
        std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : to->substr(0, slash);
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!synced) {
            SetLastError(error_of(errno));
            return FALSE;
        }
    }
    return TRUE;
}

BOOL WINAPI MoveFileA(LPCSTR existing_name, LPCSTR new_name) { return MoveFileExA(existing_name, new_name, 0); }

}
