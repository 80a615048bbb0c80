// EvaluatePrepared and WriteEvaluationConsole.
#include "assembler/engine/prepared_evaluation.h"

#include <algorithm>

namespace korvex {

// Packs the input sets into bit lanes, evaluates them together and unpacks each output bit as 'H'
// or 'L'; console bytes come from a separate function that evaluates nothing.
void EvaluatePrepared(const PreparedEquations& p, const LevelSets& inputLevels, int count,
                      LevelSets& outputLevels) {
  // A count of 600 becomes 512 and -1 becomes 0, keeping lane and array indexes in range.
  const int sets = std::clamp(count, 0, kLanes);
  InputWords words{};
  OutputWords outputs{};
  for (int i = 0; i < sets; ++i) SetLane(words, i, inputLevels[i]);
  EvaluateWords(p, words, sets, outputs);
  for (int i = 0; i < sets; ++i) {
    for (int k = 1; k <= p.outputs; ++k) outputLevels[i][k] = LaneHigh(outputs, k, i) ? 'H' : 'L';
  }
}

void WriteEvaluationConsole(const PreparedEquations& p, const Levels& inputLevels,
                            Channels& channels) {
  // The messages follow the mark, as the scan meets the names.
  if (inputLevels[1] == 'L' && inputLevels[2] == 'L' && channels.ReportToFile()) {
    channels.console.Write(".");
  }
  // Messages go out for every input set, marked or not.
  if (!p.messages.empty()) channels.console.Write(p.messages);
}

}  // namespace korvex
