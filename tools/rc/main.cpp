// brimble-rc: compiles a resource script into a program's resources or a resource-only library.
//
//   brimble-rc [--library] [-I dir]... [--depfile OUT.d] -o OUT SCRIPT.rc
#include "files.h"
#include "parser.h"
#include "preprocessor.h"
#include "writer.h"
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: brimble-rc [--library] [-I dir]... [--depfile OUT.d] -o OUT SCRIPT.rc\n");
    return 2;
}

// Writes through a temporary file, so a failed run leaves no half-written output behind.
bool write_file(const std::string& path, const void* data, size_t size)
{
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(static_cast<const char*>(data), std::streamsize(size));
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}

int main(int argc, char** argv)
{
    bool library = false;
    std::vector<std::string> include_dirs;
    std::string output;
    std::string depfile;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--library") {
            library = true;
        } else if (arg == "-I" && i + 1 < argc) {
            include_dirs.push_back(argv[++i]);
        } else if (arg.starts_with("-I") && arg.size() > 2) {
            include_dirs.push_back(arg.substr(2));
        } else if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (arg == "--depfile" && i + 1 < argc) {
            depfile = argv[++i];
        } else if (!arg.starts_with("-") && script.empty()) {
            script = arg;
        } else {
            return usage();
        }
    }
    if (output.empty() || script.empty())
        return usage();

    try {
        rc::FileSet files(rc::directory_of(script), include_dirs);
        rc::Preprocessor preprocessor(files);
        auto tokens = preprocessor.run(script);
        rc::Parser parser(std::move(tokens), files);
        auto resources = parser.parse();
        auto bytes = rc::container(resources, library);
        if (!write_file(output, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "brimble-rc: cannot write %s\n", output.c_str());
            return 1;
        }
        if (!depfile.empty()) {
            std::string text = rc::depfile_text(output, files.read_files());
            if (!write_file(depfile, text.data(), text.size())) {
                std::fprintf(stderr, "brimble-rc: cannot write %s\n", depfile.c_str());
                return 1;
            }
        }
    } catch (const rc::CompileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
