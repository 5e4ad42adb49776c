// Files: bare names in the suite folder, OpenFile and the _l functions, CreateFileA and friends.
#include "core/settings.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include <dirent.h>
#include <sys/stat.h>

namespace kernel {

namespace {

bool is_regular_file(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}

std::optional<std::string> suite_file(std::string_view bare_name)
{
    if (bare_name.empty() || bare_name == "." || bare_name == ".."
        || bare_name.find_first_of("/\\:") != std::string_view::npos
        || bare_name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string& dir = core::settings().suite_dir;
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
