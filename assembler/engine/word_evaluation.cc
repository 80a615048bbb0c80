// EvaluateWords: the Boolean literals on rows of 64-bit words, and the
// arithmetic expressions lane by lane, clamped to their destinations.
#include "assembler/engine/word_evaluation.h"

#include <algorithm>
#include <utility>

namespace korvex {
namespace {

// The rows of the four pending-operator slots, and a fifth that takes
// the value of the literal that ends a right side.
using SavedRows = std::array<LaneRow, kNoSlot + 1>;

// One literal: its level, with the operators pending on it applied (bit
// n of Combine for slot n), into the row of the slot it is saved in.
// s XNOR v is v XOR NOT s.
template <int Combine>
void ApplyLiteral(const LaneRow& level, SavedRows& saved, int save) {
  LaneRow& into = saved[save];
  // Unrolled, so that the eight words cost no loop of their own.
#pragma GCC unroll 8
  for (int w = 0; w < kBlockWords; ++w) {
    uint64_t value = level[w];
    if constexpr ((Combine & 1) != 0) value ^= ~saved[0][w];
    if constexpr ((Combine & 2) != 0) value &= saved[1][w];
    if constexpr ((Combine & 4) != 0) value ^= saved[2][w];
    if constexpr ((Combine & 8) != 0) value |= saved[3][w];
    into[w] = value;
  }
}

using ApplyFunction = void (*)(const LaneRow&, SavedRows&, int);

template <int... Combine>
constexpr std::array<ApplyFunction, sizeof...(Combine)> ApplyTable(
    std::integer_sequence<int, Combine...>) {
  return {&ApplyLiteral<Combine>...};
}

// One function for each of the 16 sets of pending operators.
constexpr std::array<ApplyFunction, 16> kApply = ApplyTable(std::make_integer_sequence<int, 16>());

void EvaluateBoolean(const PreparedEquations& p, const InputWords& inputs,
                     OutputWords& outputs) {
  SavedRows saved{};
  for (const BooleanEquation& e : p.equations) {
    const BooleanLiteral* literal = p.literals.data() + e.firstLiteral;
    for (int n = 0; n < e.literalCount; ++n, ++literal) {
      kApply[literal->combine & 15](inputs[literal->source], saved, literal->save);
    }
    const LaneRow& value = saved[kNoSlot];
    for (int w = 0; w < kBlockWords; ++w) {
      outputs[e.output][w] = e.inverted ? ~value[w] : value[w];
    }
  }
}

// The number an operand list spells in one lane, first name most
// significant.
long OperandValue(const PreparedEquations& p, const OperandList& list,
                  const InputWords& inputs, int lane) {
  long number = 0;
  for (int i = 0; i < list.nameCount; ++i) {
    const LevelSource source = p.operandNames[list.firstName + i];
    number = (number << 1) | static_cast<long>((inputs[source][lane / 64] >> (lane % 64)) & 1);
  }
  return number;
}

// Computes outputs 1 to p.outputs of the arithmetic form in one lane; the
// other lanes are left as they are.
void EvaluateArithmeticLane(const PreparedEquations& p, const InputWords& inputs, int lane,
                            OutputWords& outputs) {
  const uint64_t bit = uint64_t{1} << (lane % 64);
  const int word = lane / 64;
  // Outputs that no destination names stay 'L'.
  for (int k = 1; k <= kLevelCount; ++k) outputs[k][word] &= ~bit;
  for (const ArithmeticExpression& e : p.expressions) {
    // The running value, clamped to 0 .. 2^width - 1 after every
    // operator. Sums and products are exact
    // before clamping; a division by zero is too large for any width.
    const long largest = (1L << e.width) - 1;
    long running = 0;
    for (int l = 0; l < e.listCount; ++l) {
      const OperandList& list = p.lists[e.firstList + l];
      const long b = OperandValue(p, list, inputs, lane);
      long result = 0;
      switch (list.op) {
        case ArithmeticOp::kFirst:
        case ArithmeticOp::kAdd: result = running + b; break;
        case ArithmeticOp::kSubtract: result = running - b; break;
        case ArithmeticOp::kMultiply: result = running * b; break;
        case ArithmeticOp::kDivide: result = b == 0 ? largest : running / b; break;
      }
      running = std::clamp(result, 0L, largest);
    }
    // Destination 1 is the most significant bit of the result.
    for (int i = 0; i < e.width; ++i) {
      const PreparedDestination& d = p.destinations[e.firstDestination + i];
      if (d.output == 0) continue;
      const bool high = ((running >> (e.width - 1 - i)) & 1) != 0;
      if (high == d.agrees) {
        outputs[d.output][word] |= bit;
      } else {
        outputs[d.output][word] &= ~bit;
      }
    }
  }
}

}  // namespace

void SetLane(InputWords& words, int lane, const Levels& levels) {
  if (lane < 0 || lane >= kLanes) return;
  const uint64_t bit = uint64_t{1} << (lane % 64);
  const int w = lane / 64;
  for (int k = 1; k <= kLevelCount; ++k) {
    uint64_t& high = words[k][w];
    uint64_t& low = words[kLevelCount + k][w];
    high = levels[k] == 'H' ? high | bit : high & ~bit;
    low = levels[k] == 'L' ? low | bit : low & ~bit;
  }
  words[kAlwaysLow] = LaneRow{};
}

void EvaluateWords(const PreparedEquations& p, const InputWords& inputs, int laneCount,
                   OutputWords& outputs) {
  outputs.fill(LaneRow{});
  if (!p.arithmetic) {
    EvaluateBoolean(p, inputs, outputs);
  } else {
    const int lanes = std::clamp(laneCount, 0, kLanes);
    for (int lane = 0; lane < lanes; ++lane) EvaluateArithmeticLane(p, inputs, lane, outputs);
  }
  // Only the outputs the evaluation sets carry levels.
  for (int k = p.outputs + 1; k <= kLevelCount; ++k) outputs[k] = LaneRow{};
}

}  // namespace korvex
