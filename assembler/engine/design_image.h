// The image of a design, computed once per run: its equations prepared
// for the part's outputs with the pin table's own polarities, and the
// data word of every address of its inputs, as the programming data
// holds them. Every check and writer that needs the equations or the
// image as the device holds them is handed this one.
#pragma once

#include "assembler/design/design.h"
#include "assembler/engine/device_image.h"
#include "assembler/engine/prepared_equations.h"

namespace korvex {

struct DesignImage {
  PreparedEquations equations;
  DeviceImage device;
};

// The image of an accepted design. Writes nothing.
DesignImage ComputeDesignImage(const Design& design);

}  // namespace korvex
