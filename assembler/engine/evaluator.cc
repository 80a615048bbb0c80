// Placeholder until the Boolean evaluator lands: all outputs low.
#include "assembler/engine/evaluator.h"

namespace korvex {

void EvaluateOutputs(const DesignStore&, const DesignHeader&, int outputCount,
                     const Levels&, Levels& outputLevels, NameTable&,
                     const PolarityTable&, ScanFlags&, Channels&) {
  for (int k = 1; k <= outputCount && k <= kLevelCount; ++k) outputLevels[k] = 'L';
}

}  // namespace korvex
