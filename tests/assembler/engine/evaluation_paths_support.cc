// EvaluateBy: the reference evaluation, or the prepared equations through
// the vectors or the device image, and the console bytes of the call.
#include "tests/assembler/engine/evaluation_paths_support.h"

#include <memory>

#include "assembler/engine/device_image.h"
#include "assembler/engine/prepared_equations.h"
#include "assembler/engine/prepared_evaluation.h"
#include "tests/assembler/reference/evaluator.h"

namespace korvex::testing {

std::string PathName(EvaluationPath path) {
  switch (path) {
    case EvaluationPath::kReference:
      return "Reference";
    case EvaluationPath::kVectors:
      return "Vectors";
    case EvaluationPath::kImage:
      return "Image";
  }
  return "";
}

void EvaluateBy(EvaluationPath path, const Design& design, int outputCount,
                const Levels& inputLevels, Levels& outputLevels, const PolarityTable& polarity,
                Channels& channels) {
  if (path == EvaluationPath::kReference) {
    reference::EvaluateOutputs(design, outputCount, inputLevels, outputLevels, polarity,
                               channels);
    return;
  }
  const PreparedEquations prepared = PrepareEquations(design, outputCount, polarity);
  // Written before the paths split, so that the vectors and the image both leave the console bytes
  // the tests expect of every path.
  WriteEvaluationConsole(prepared, inputLevels, channels);
  if (path == EvaluationPath::kVectors) {
    auto inputs = std::make_unique<LevelSets>();
    auto outputs = std::make_unique<LevelSets>();
    (*inputs)[0] = inputLevels;
    (*outputs)[0] = outputLevels;
    EvaluatePrepared(prepared, *inputs, 1, *outputs);
    // The whole vector is copied back, so slots above the output count keep the caller's levels
    // only because set 0 was first loaded with them.
    outputLevels = (*outputs)[0];
    return;
  }
  // Computed over all kLevelCount inputs, so the address below can take a bit from every slot.
  const DeviceImage image = ComputeDeviceImage(prepared, kLevelCount);
  int address = 0;
  for (int k = 1; k <= kLevelCount; ++k) {
    // Slot 1 is the lowest address bit: 'H' in slots 1 and 3 alone gives 1 + 4 = 5. Any level but
    // 'H' counts as 0.
    if (inputLevels[k] == 'H') address |= 1 << (k - 1);
  }
  // Output k is bit k - 1 of the word: 5 gives 'H', 'L', 'H' for outputs 1 to 3.
  for (int k = 1; k <= prepared.outputs; ++k) {
    outputLevels[k] = (image.words[address] >> (k - 1)) & 1 ? 'H' : 'L';
  }
}

}  // namespace korvex::testing
