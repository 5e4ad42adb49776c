// Comparing a picture of a run with a golden image kept under tests/data/.
//
// The goldens are refreshed by running the tests with BRIMBLE_UPDATE_GOLDENS=1, for example
//     BRIMBLE_UPDATE_GOLDENS=1 ctest --test-dir build -L programs
// which writes each compared picture as its golden instead of comparing; review the new
// pictures before committing them.
#pragma once

#include "png_image.h"
#include <gtest/gtest.h>
#include <string>

namespace brimble::test {

// The golden file `name` ("brimble/start.png") under tests/data/.
std::string golden_path(const std::string& name);

// Exact match of the PNG at `png_path` with golden `name`. On a mismatch the picture is kept
// under the build's golden-diffs/ folder for a look.
::testing::AssertionResult matches_golden(const std::string& png_path, const std::string& name);

}
