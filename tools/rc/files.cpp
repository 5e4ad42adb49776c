// Finding and reading the files a script names.
#include "files.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace rc {

namespace {

bool is_file(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string joined(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

}

std::string directory_of(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> FileSet::find(const std::string& written, const std::string& first_dir) const
{
    // Scripts shared with the Windows build may spell folders with backslashes.
    std::string name = written;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty())
        return std::nullopt;
    if (name.front() == '/')
        return is_file(name) ? std::optional(name) : std::nullopt;
    std::vector<std::string> dirs;
    if (!first_dir.empty())
        dirs.push_back(first_dir);
    dirs.push_back(m_script_dir);
    dirs.insert(dirs.end(), m_include_dirs.begin(), m_include_dirs.end());
    for (const auto& dir : dirs) {
        std::string path = joined(dir, name);
        if (is_file(path))
            return path;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> FileSet::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    if (std::find(m_read.begin(), m_read.end(), path) == m_read.end())
        m_read.push_back(path);
    return bytes;
}

}
