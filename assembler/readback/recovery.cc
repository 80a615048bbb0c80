// Recovery of a design from a device image.
#include "assembler/readback/recovery.h"

#include "assembler/readback/minimiser.h"
#include "assembler/readback/truth_column.h"

namespace korvex::readback {

RecoveredDesign RecoverDesign(const PartType& part, const std::vector<uint8_t>& image,
                              const DesignPins& pins, const RecoverySource& source) {
  std::vector<OutputForm> forms;
  for (int k = 0; k < part.outputs; ++k) {
    forms.push_back(MinimiseOutput(OutputColumn(image, part.inputs, k)));
  }
  return WriteRecoveredDesign(part, pins, forms, image, source);
}

}  // namespace korvex::readback
