// The image of a design.
#include "assembler/engine/design_image.h"

#include <algorithm>

namespace korvex {

DesignImage ComputeDesignImage(const Design& design) {
  const DesignHeader& header = design.header;
  DesignImage image;
  image.equations = PrepareEquations(design, std::clamp<int>(header.outputCount, 0, kLevelCount),
                                     header.pinPolarity);
  image.device = ComputeDeviceImage(image.equations, header.inputCount);
  return image;
}

}  // namespace korvex
