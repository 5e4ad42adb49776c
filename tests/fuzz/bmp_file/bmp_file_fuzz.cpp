// Fuzzes the colouring book's reader of picture files: each input is written as a file and read
// into a bitmap, as a saved page or a picture the child brings in is.
#include "../fuzz_target.h"
#include "picture_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string input_path()
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-bmp-" + std::to_string(getpid()) + ".bmp";
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = input_path();
    // A new file each time: emptying one that held data makes the file system write it out first.
    std::remove(path.c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    HBITMAP picture = nullptr;
    load_bmp_file(nullptr, path.c_str(), &picture);
    if (picture)
        DeleteObject(picture);
    return 0;
}
