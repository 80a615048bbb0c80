// The device image: the data word of every input address of a part,
// computed from the prepared equations. The addresses that share inputs
// 10 to 12 form a block of 512, whose outputs are evaluated at once.
#pragma once

#include <array>
#include <cstdint>

#include "assembler/design/design.h"
#include "assembler/engine/prepared_equations.h"

namespace korvex {

constexpr int kMaxAddresses = 1 << kLevelCount;

// At address a input k is 'H' when bit k - 1 of a is 1 (input 1 is the
// least significant address bit); bit k - 1 of the word at a is 1 when
// output k is 'H' there. Outputs above the prepared output count are 0.
struct DeviceImage {
  int addressCount = 0;  // 2 to the power of the input count
  std::array<uint16_t, kMaxAddresses> words{};
};

// Evaluates addresses 0 to 2^inputCount - 1, each with the inputs above
// inputCount 'L'. Writes nothing: what each evaluation writes to the
// console is WriteEvaluationConsole's.
DeviceImage ComputeDeviceImage(const PreparedEquations& p, int inputCount);

}  // namespace korvex
