// Recovery of a design from a device image: every output minimised, then
// the design file written.
#pragma once

#include <cstdint>
#include <vector>

#include "assembler/language/part_type.h"
#include "assembler/readback/design_writer.h"
#include "assembler/readback/pin_names.h"

namespace korvex::readback {

// The image holds part.AddressCount() bytes; only the bits of the part's
// outputs are read. The pins must be sound (PinsProblem). The outputs are
// minimised in turn, and the recovery stops as soon as the equations of
// the first ones are past the limits of a design (the figures are then
// lower bounds: RecoveredDesign::equations).
RecoveredDesign RecoverDesign(const PartType& part, const std::vector<uint8_t>& image,
                              const DesignPins& pins, const RecoverySource& source);

}  // namespace korvex::readback
