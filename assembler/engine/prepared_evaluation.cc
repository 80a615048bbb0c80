// EvaluatePrepared: one address or vector from the prepared equations,
// through the block of 512 addresses that holds it.
#include "assembler/engine/prepared_evaluation.h"

#include <array>
#include <cstdint>

namespace korvex {
namespace {

constexpr int kLaneInputs = 9;  // inputs 1 to 9 number the 512 lanes

// The lane of levels within its block, or -1 when one of inputs 1 to 9
// is neither 'L' nor 'H' (a blank in a function-table vector). Without a
// branch on the levels, which change from address to address.
int LaneOf(const Levels& levels) {
  int lane = 0;
  int set = 1;
  for (int k = 1; k <= kLaneInputs; ++k) {
    const int high = levels[k] == 'H';
    set &= high | (levels[k] == 'L');
    lane |= high << (k - 1);
  }
  return set ? lane : -1;
}

bool SameBlock(const PreparedEvaluation& e, const Levels& levels) {
  if (!e.blockValid) return false;
  for (int k = kLaneInputs + 1; k <= kLevelCount; ++k) {
    if (levels[k] != e.blockLevels[k]) return false;
  }
  return true;
}

// Computes the block of the 512 addresses that share inputs 10 to 12
// with levels: input k of 1 to 9 is 'H' in the lanes whose bit k - 1 is
// set; inputs 1 to 6 within each word, 7 to 9 from word to word.
void ComputeBlock(PreparedEvaluation& e, const Levels& levels) {
  constexpr std::array<uint64_t, 7> kWordPattern = {
      0,  0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
      0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};
  InputWords& words = e.blockInputs;
  words = InputWords{};
  SetLane(words, 0, levels);
  for (int k = 1; k <= kLevelCount; ++k) {
    const bool high = words[k][0] & 1;
    const bool low = words[kLevelCount + k][0] & 1;
    for (int w = 0; w < kBlockWords; ++w) {
      uint64_t pattern = 0;
      if (k <= 6) {
        pattern = kWordPattern[k];
      } else if (k <= kLaneInputs) {
        pattern = (w >> (k - 7)) & 1 ? ~uint64_t{0} : 0;
      }
      words[k][w] = k <= kLaneInputs ? pattern : high ? ~uint64_t{0} : 0;
      words[kLevelCount + k][w] = k <= kLaneInputs ? ~pattern : low ? ~uint64_t{0} : 0;
    }
  }
  if (e.equations.arithmetic) {
    e.blockOutputs = OutputWords{};
    e.lanesDone = LaneRow{};
  } else {
    EvaluateWords(e.equations, words, kLanes, e.blockOutputs);
    e.lanesDone.fill(~uint64_t{0});
  }
  e.blockLevels = levels;
  e.blockValid = true;
}

// One address or vector on its own, in lane 0.
void EvaluateSingle(const PreparedEquations& p, const Levels& inputLevels,
                    Levels& outputLevels) {
  InputWords words{};
  OutputWords outputs{};
  SetLane(words, 0, inputLevels);
  EvaluateWords(p, words, 1, outputs);
  for (int k = 1; k <= p.outputs; ++k) outputLevels[k] = LaneHigh(outputs, k, 0) ? 'H' : 'L';
}

}  // namespace

PreparedEvaluation PrepareEvaluation(const Design& design, int outputCount,
                                     const PolarityTable& polarity) {
  PreparedEvaluation e;
  e.equations = PrepareEquations(design, outputCount, polarity);
  return e;
}

void WriteEvaluationConsole(const PreparedEquations& p, const Levels& inputLevels,
                            Channels& channels) {
  // Progress mark: one for every four addresses while the report goes to
  // the output file; the messages follow it, as the scan meets the names.
  if (inputLevels[1] == 'L' && inputLevels[2] == 'L' && channels.ReportToFile()) {
    channels.console.Write(".");
  }
  if (!p.messages.empty()) channels.console.Write(p.messages);
}

void EvaluatePrepared(PreparedEvaluation& e, const Levels& inputLevels,
                      Levels& outputLevels, Channels& channels) {
  const PreparedEquations& p = e.equations;
  WriteEvaluationConsole(p, inputLevels, channels);

  // A vector whose lane inputs are not all set is evaluated on its own.
  const int lane = LaneOf(inputLevels);
  if (lane < 0) {
    EvaluateSingle(p, inputLevels, outputLevels);
    return;
  }
  if (!SameBlock(e, inputLevels)) ComputeBlock(e, inputLevels);
  const int word = lane / 64;
  const int shift = lane % 64;
  if (((e.lanesDone[word] >> shift) & 1) == 0) {
    EvaluateArithmeticLane(p, e.blockInputs, lane, e.blockOutputs);
    e.lanesDone[word] |= uint64_t{1} << shift;
  }
  for (int k = 1; k <= p.outputs; ++k) {
    outputLevels[k] = (e.blockOutputs[k][word] >> shift) & 1 ? 'H' : 'L';
  }
}

}  // namespace korvex
