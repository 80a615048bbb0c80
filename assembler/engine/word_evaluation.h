// The prepared equations evaluated for up to 64 addresses at once: every
// level is a 64-bit word with one bit per address (a lane), so one step of
// a Boolean equation is one bitwise operation for all of them.
#pragma once

#include <array>
#include <cstdint>

#include "assembler/engine/prepared_equations.h"
#include "assembler/frontend/design.h"

namespace korvex {

constexpr int kLanes = 64;

// The level sources of one block of addresses, indexed by LevelSource:
// word 0 is 0, word k (1 to 12) has the lanes where input k is 'H', word
// 12 + k the lanes where input k is 'L'. A level that is neither (a blank
// in a function-table vector) is in neither word, so its literal is never
// true, whatever the polarities.
using InputWords = std::array<uint64_t, 2 * kLevelCount + 1>;

// Output words: bit lane of word k is set when output k is 'H' there.
using OutputWords = std::array<uint64_t, kLevelCount + 1>;

// Puts levels[1..12] into lane of words (the lane's bits, cleared first).
void SetLane(InputWords& words, int lane, const Levels& levels);

// Computes outputs 1 to p.outputs for lanes 0 to laneCount - 1; the other
// output words are 0. The Boolean form computes all 64 lanes whatever
// laneCount says; the arithmetic form works lane by lane.
void EvaluateWords(const PreparedEquations& p, const InputWords& inputs, int laneCount,
                   OutputWords& outputs);

}  // namespace korvex
