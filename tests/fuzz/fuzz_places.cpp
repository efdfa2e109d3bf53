// libFuzzer target: the places file as the places dialog reads and stores it.
#include "PlacesHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varrow::fuzz::placesInput(data, size);
    return 0;
}
