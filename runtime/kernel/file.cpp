// Files: bare names in the suite folder, OpenFile and the _l functions, CreateFileA and friends.
#include "core/handles.h"
#include "core/settings.h"
#include "kernel/file.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include <cerrno>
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

}

namespace kernel {

namespace {

class OpenedFile final : public core::Object {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::File;
    explicit OpenedFile(int fd)
        : core::Object(object_kind)
        , m_fd(fd)
    {
    }
    ~OpenedFile() override { ::close(m_fd); }
    int fd() const { return m_fd; }

private:
    int m_fd;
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
    default:
        return ERROR_ACCESS_DENIED;
    }
}

OpenedFile* opened(const void* handle) { return core::handles().get_as<OpenedFile>(handle); }

OpenedFile* opened(HFILE file) { return opened(reinterpret_cast<void*>(uintptr_t(uint32_t(file)))); }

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
    void* handle = core::handles().add(std::make_unique<OpenedFile>(fd));
    if (!handle)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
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

std::optional<size_t> write_all(int fd, const void* buffer, size_t bytes)
{
    size_t done = 0;
    while (done < bytes) {
        ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += size_t(n);
    }
    return done;
}

std::string current_folder()
{
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}

std::optional<std::string> search_file(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    if (!is_bare_name(name)) {
        std::string path(name);
        return is_regular_file(path) ? std::optional(path) : std::nullopt;
    }
    if (auto path = suite_file(name))
        return path;
    return file_in_folder(current_folder(), name);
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
    std::string name(file_name);

    std::string path;
    if (style & OF_CREATE) {
        // New files are made where the name says: a bare name in the current folder.
        path = name;
    } else {
        auto found = search_file(name);
        if (!found)
            return fail(ERROR_FILE_NOT_FOUND);
        path = *found;
    }
    std::string full = path.starts_with('/') ? path : current_folder() + "/" + path;
    size_t copied = std::min(full.size(), size_t(OFS_MAXPATHNAME - 1));
    std::memcpy(info->szPathName, full.data(), copied);
    info->szPathName[copied] = '\0';

    if (style & OF_PARSE)
        return 0;
    if (style & OF_DELETE) {
        if (::unlink(path.c_str()) != 0)
            return fail(error_of(errno));
        return 1;
    }
    int flags = access_flags(style);
    if (style & OF_CREATE)
        flags = (flags == O_RDONLY ? O_RDWR : flags) | O_CREAT | O_TRUNC;
    void* handle = open_path(path, flags);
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
    return as_hfile(open_path(path, access_flags(UINT(mode))));
}

HFILE WINAPI _lcreat(LPCSTR path, int)
{
    if (!path)
        return HFILE_ERROR;
    return as_hfile(open_path(path, O_RDWR | O_CREAT | O_TRUNC));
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
    // Writing 0 bytes cuts the file at the current position.
    if (bytes == 0) {
        off_t position = ::lseek(f->fd(), 0, SEEK_CUR);
        if (position < 0 || ::ftruncate(f->fd(), position) != 0)
            return UINT(HFILE_ERROR);
        return 0;
    }
    auto n = write_all(f->fd(), buffer, bytes);
    return n ? UINT(*n) : UINT(HFILE_ERROR);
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
    if (!opened(file))
        return HFILE_ERROR;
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
    bool writes = access & GENERIC_WRITE;
    int flags = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    bool existed = ::access(file_name, F_OK) == 0;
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
        if (!writes) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    void* handle = open_path(file_name, flags);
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
    auto n = write_all(f->fd(), buffer, bytes);
    if (!n) {
        SetLastError(error_of(errno));
        return FALSE;
    }
    if (bytes_written)
        *bytes_written = DWORD(*n);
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
    if (!opened(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    core::handles().remove(object);
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR file_name)
{
    if (!file_name || ::unlink(file_name) != 0) {
        SetLastError(file_name ? error_of(errno) : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

}
