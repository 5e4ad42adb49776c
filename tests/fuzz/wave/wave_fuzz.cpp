// libFuzzer target: the WAVE reader and the conversion of whatever it accepts.
#include "mm/wave.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto wave = mm::parse_wave(std::span(data, size));
    if (wave && wave->data.size() < (1u << 20))
        (void)mm::decode_wave(*wave);
    return 0;
}
