// Feeds arbitrary bytes to the resource container reader; every entry it accepts is read in
// full, so a bound it failed to check shows up under AddressSanitizer.
#include "kernel/library_format.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto directory = kernel::format::parse({ data, size });
    if (!directory)
        return 0;
    unsigned sum = 0;
    for (const auto& entry : directory->entries) {
        for (char c : entry.type.text)
            sum += unsigned(c);
        for (char c : entry.name.text)
            sum += unsigned(c);
        for (uint8_t byte : entry.data)
            sum += byte;
    }
    // Keeps the reads from being optimised away.
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
