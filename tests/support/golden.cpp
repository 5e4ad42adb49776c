// Comparing pictures with golden images, or refreshing the goldens.
#include "golden.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace brimble::test {

namespace fs = std::filesystem;

namespace {

bool updating()
{
    const char* update = std::getenv("BRIMBLE_UPDATE_GOLDENS");
    return update && std::string_view(update) == "1";
}

std::string hex(uint32_t pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06x", pixel);
    return text;
}

std::string keep_actual(const std::string& png_path, const std::string& name)
{
    fs::path kept = fs::path(BRIMBLE_GOLDEN_DIFF_DIR) / name;
    std::error_code error;
    fs::create_directories(kept.parent_path(), error);
    fs::copy_file(png_path, kept, fs::copy_options::overwrite_existing, error);
    return error ? std::string("(not kept)") : kept.string();
}

}

std::string golden_path(const std::string& name) { return (fs::path(BRIMBLE_TEST_DATA_DIR) / name).string(); }

::testing::AssertionResult matches_golden(const std::string& png_path, const std::string& name)
{
    auto actual = read_png(png_path);
    if (!actual)
        return ::testing::AssertionFailure() << "no picture at " << png_path;
    std::string golden_file = golden_path(name);
    if (updating()) {
        std::error_code error;
        fs::create_directories(fs::path(golden_file).parent_path(), error);
        if (!write_png(golden_file, *actual))
            return ::testing::AssertionFailure() << "cannot write the golden " << golden_file;
        return ::testing::AssertionSuccess() << "golden " << golden_file << " written";
    }
    auto golden = read_png(golden_file);
    if (!golden)
        return ::testing::AssertionFailure() << "no golden " << golden_file
                                             << "; make it with BRIMBLE_UPDATE_GOLDENS=1 and review it";
    if (actual->width != golden->width || actual->height != golden->height)
        return ::testing::AssertionFailure() << name << ": the picture is " << actual->width << "x" << actual->height
                                             << ", the golden " << golden->width << "x" << golden->height
                                             << "; picture kept as " << keep_actual(png_path, name);
    size_t differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < actual->height; ++y) {
        for (int x = 0; x < actual->width; ++x) {
            if (actual->pixel(x, y) != golden->pixel(x, y)) {
                if (!differing++) {
                    first_x = x;
                    first_y = y;
                }
            }
        }
    }
    if (!differing)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, the first at (" << first_x
                                         << ", " << first_y << "): " << hex(actual->pixel(first_x, first_y))
                                         << " instead of " << hex(golden->pixel(first_x, first_y))
                                         << "; picture kept as " << keep_actual(png_path, name);
}

}
