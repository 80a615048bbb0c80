// ComputeDeviceImage: the blocks of 512 addresses, each evaluated on the
// lanes of its level rows, and their outputs gathered into data words.
#include "assembler/engine/device_image.h"

#include <algorithm>

#include "assembler/engine/word_evaluation.h"

namespace korvex {
namespace {

constexpr int kLaneInputs = 9;  // inputs 1 to 9 number the 512 lanes

// The level rows of block: lane n stands for address 512 * block + n, so
// input k of 1 to 9 is 'H' in the lanes whose bit k - 1 is set (inputs 1
// to 6 within each word, 7 to 9 from word to word), and inputs 10 to 12
// are the bits of the block's number, the same in every lane.
void BlockInputs(int block, InputWords& words) {
  constexpr std::array<uint64_t, 7> kWordPattern = {
      0,  0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
      0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};
  constexpr uint64_t kAll = ~uint64_t{0};
  words[kAlwaysLow] = LaneRow{};
  for (int k = 1; k <= kLevelCount; ++k) {
    for (int w = 0; w < kBlockWords; ++w) {
      uint64_t high = 0;
      if (k <= 6) {
        high = kWordPattern[k];
      } else if (k <= kLaneInputs) {
        high = (w >> (k - 7)) & 1 ? kAll : 0;
      } else {
        high = (block >> (k - kLaneInputs - 1)) & 1 ? kAll : 0;
      }
      words[k][w] = high;
      words[kLevelCount + k][w] = ~high;
    }
  }
}

}  // namespace

DeviceImage ComputeDeviceImage(const PreparedEquations& p, int inputCount) {
  DeviceImage image;
  image.addressCount = 1 << std::clamp(inputCount, 0, kLevelCount);
  InputWords inputs{};
  OutputWords outputs{};
  for (int first = 0; first < image.addressCount; first += kLanes) {
    BlockInputs(first / kLanes, inputs);
    const int lanes = std::min(kLanes, image.addressCount - first);
    EvaluateWords(p, inputs, lanes, outputs);
    for (int lane = 0; lane < lanes; ++lane) {
      unsigned word = 0;
      for (int k = 1; k <= p.outputs; ++k) {
        if (LaneHigh(outputs, k, lane)) word |= 1u << (k - 1);
      }
      image.words[first + lane] = static_cast<uint16_t>(word);
    }
  }
  return image;
}

}  // namespace korvex
