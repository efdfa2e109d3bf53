// libFuzzer target: the stroke table read by the character casting.
#include "HzlenHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varrow::fuzz::hzlenInput(data, size);
    return 0;
}
