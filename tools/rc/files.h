// The files a compilation reads: where they are found, and the list kept for the depfile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

class FileSet {
public:
    FileSet(std::string script_dir, std::vector<std::string> include_dirs)
        : m_script_dir(std::move(script_dir))
        , m_include_dirs(std::move(include_dirs))
    {
    }

    // A file named in the script: looked up in `first_dir` when given, then the script's folder,
    // then the -I folders in order. An absolute name is taken as it is.
    std::optional<std::string> find(const std::string& name, const std::string& first_dir = {}) const;

    // Reads a whole file and records it as a dependency; nullopt when it cannot be read.
    std::optional<std::vector<uint8_t>> read(const std::string& path);

    const std::vector<std::string>& read_files() const { return m_read; }

private:
    std::string m_script_dir;
    std::vector<std::string> m_include_dirs;
    std::vector<std::string> m_read;
};

std::string directory_of(const std::string& path);

}
