// The image of a design.
#include "assembler/engine/design_image.h"

#include <algorithm>

namespace korvex {

// Fills a design's image in two steps, equations first and device words from them, skipping a step
// whose result the image already holds, so one image can be passed along and reused.
void PrepareDesignImage(const Design& design, DesignImage& image) {
  if (image.prepared) return;
  const DesignHeader& header = design.header;
  image.equations = PrepareEquations(design, std::clamp<int>(header.outputCount, 0, kLevelCount),
                                     header.pinPolarity);
  image.prepared = true;
}

void EvaluateDesignImage(const Design& design, DesignImage& image) {
  PrepareDesignImage(design, image);
  // ComputeDeviceImage sets at least one address, so a computed image is not computed again.
  if (!image.Evaluated()) {
    image.device = ComputeDeviceImage(image.equations, design.header.inputCount);
  }
}

DesignImage ComputeDesignImage(const Design& design) {
  DesignImage image;
  EvaluateDesignImage(design, image);
  return image;
}

}  // namespace korvex
