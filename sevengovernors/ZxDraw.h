// The slot grid of the body ring: per sign sector three rows of slots, each
// body taking the slot of its degree or the nearest free one.
#pragma once

#include <array>

namespace varrow::xming {

struct SlotGrid {
    std::array<int, 3> capacity; // slots per row
    std::array<double, 3> inset; // of each row, inside the base circle (radius fractions)
    std::array<std::array<std::array<bool, 8>, 3>, 12> taken{}; // [sector][row][slot]
};

struct SlotPlace {
    bool placed = false;
    int sector = 0, row = 0, slot = 0;
    double angle = 0; // screen angle of the slot
};

// Takes the slot of a body at screen angle theta (degrees, [0, 360)).
SlotPlace takeSlot(SlotGrid& grid, double theta);

} // namespace varrow::xming
