// The prepared equations evaluated for a block of 512 addresses at once:
// every level is a row of eight 64-bit words with one bit per address (a
// lane), so one literal of a Boolean equation costs a few bitwise
// operations on eight words for all of them.
#pragma once

#include <array>
#include <cstdint>

#include "assembler/design/design.h"
#include "assembler/engine/prepared_equations.h"

namespace korvex {

constexpr int kBlockWords = 8;
constexpr int kLanes = 64 * kBlockWords;  // lane n is bit n % 64 of word n / 64

// One level over the lanes of a block: bit set where it is 'H' (or, in
// the 'L' rows of InputWords, where it is 'L').
using LaneRow = std::array<uint64_t, kBlockWords>;

// The level sources of one block, indexed by LevelSource: row 0 is 0,
// row k (1 to 12) has the lanes where input k is 'H', row 12 + k the
// lanes where input k is 'L'. A level that is neither (a blank in a
// function-table vector) is in neither row, so its literal is never true,
// whatever the polarities.
using InputWords = std::array<LaneRow, 2 * kLevelCount + 1>;

// Output rows: lane n of row k is set when output k is 'H' there.
using OutputWords = std::array<LaneRow, kLevelCount + 1>;

// Puts levels[1..12] into lane of words (the lane's bits, cleared first).
void SetLane(InputWords& words, int lane, const Levels& levels);

// Whether output k is 'H' in lane.
inline bool LaneHigh(const OutputWords& outputs, int k, int lane) {
  return (outputs[k][lane / 64] >> (lane % 64)) & 1;
}

// Computes outputs 1 to p.outputs for lanes 0 to laneCount - 1; the other
// output rows are 0. The Boolean form computes every lane whatever
// laneCount says; the arithmetic form works lane by lane.
void EvaluateWords(const PreparedEquations& p, const InputWords& inputs, int laneCount,
                   OutputWords& outputs);

}  // namespace korvex
