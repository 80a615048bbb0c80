// The image of a design, computed once per run: its equations prepared
// for the part's outputs with the pin table's own polarities, and the
// data word of every address of its inputs, as the programming data
// holds them. Every check and writer that needs the equations or the
// image as the device holds them is handed this one. Each part is
// computed when it is first needed, so that a run that reads nothing of
// them (the echo, the simulation) does not compute them.
#pragma once

#include "assembler/design/design.h"
#include "assembler/engine/device_image.h"
#include "assembler/engine/prepared_equations.h"

namespace korvex {

struct DesignImage {
  bool prepared = false;  // the equations are prepared
  PreparedEquations equations;
  DeviceImage device;  // addressCount 0 until the words are computed
  bool Evaluated() const { return device.addressCount > 0; }
};

// Prepares the equations of an accepted design, unless they are already.
// Writes nothing.
void PrepareDesignImage(const Design& design, DesignImage& image);

// Computes the words of the design from its prepared equations (prepared
// first if they are not), unless they are computed already.
void EvaluateDesignImage(const Design& design, DesignImage& image);

// Both: the image of an accepted design, whole.
DesignImage ComputeDesignImage(const Design& design);

}  // namespace korvex
