// Recovery of a design from a device image, output by output.
#include "assembler/readback/recovery.h"

#include "assembler/minimiser/minimiser.h"
#include "assembler/minimiser/truth_column.h"

namespace korvex::readback {

RecoveredDesign RecoverDesign(const PartType& part, const std::vector<uint8_t>& image,
                              const DesignPins& pins, const RecoverySource& source) {
  std::vector<OutputForm> forms;
  for (int k = 0; k < part.outputs; ++k) {
    forms.push_back(MinimiseOutput(OutputColumn(image, part.inputs, k)));
    // The outputs still to come can only make the design longer: once the
    // equations so far are past the limits, even without blanks, no
    // design holds the image, and the search ends there.
    if (k + 1 == part.outputs) break;
    const DesignSize least = LeastDesignSize(part, pins, forms, image, source);
    if (!least.Fits()) {
      RecoveredDesign design;
      design.characters = least.characters;
      design.lines = least.lines;
      design.equations = k + 1;
      return design;
    }
  }
  return WriteRecoveredDesign(part, pins, forms, image, source);
}

}  // namespace korvex::readback
