// EvaluateWords: the Boolean literals on 64-bit words, and the arithmetic
// expressions lane by lane with the same clamping as NumberToBits.
#include "assembler/engine/word_evaluation.h"

#include <algorithm>

namespace korvex {
namespace {

// Each literal in turn: load its level, apply the operators pending on
// it (the mask of each is all ones or nothing, so there is no branch on
// the program), save it for the operator written after it. ~(s XNOR v)
// is v XOR NOT s.
void EvaluateBoolean(const PreparedEquations& p, const InputWords& inputs,
                     OutputWords& outputs) {
  std::array<uint64_t, kNoSlot + 1> saved{};  // the last one takes the final value
  for (const BooleanEquation& e : p.equations) {
    uint64_t value = 0;
    const BooleanLiteral* literal = p.literals.data() + e.firstLiteral;
    for (int n = 0; n < e.literalCount; ++n, ++literal) {
      const uint64_t c = literal->combine;
      value = inputs[literal->source];
      value ^= ~saved[0] & (0 - (c & 1));
      value &= saved[1] | ~(0 - ((c >> 1) & 1));
      value ^= saved[2] & (0 - ((c >> 2) & 1));
      value |= saved[3] & (0 - ((c >> 3) & 1));
      saved[literal->save] = value;
    }
    outputs[e.output] = e.inverted ? ~value : value;
  }
}

// The number an operand list spells in one lane, first name most
// significant.
long OperandValue(const PreparedEquations& p, const OperandList& list,
                  const InputWords& inputs, int lane) {
  long number = 0;
  for (int i = 0; i < list.nameCount; ++i) {
    const LevelSource source = p.operandNames[list.firstName + i];
    number = (number << 1) | static_cast<long>((inputs[source] >> lane) & 1);
  }
  return number;
}

void EvaluateArithmeticLane(const PreparedEquations& p, const InputWords& inputs,
                            int lane, OutputWords& outputs) {
  const uint64_t bit = uint64_t{1} << lane;
  for (const ArithmeticExpression& e : p.expressions) {
    // The running value, clamped to 0 .. 2^width - 1 after every
    // operator as NumberToBits clamps it. Sums and products are exact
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
        outputs[d.output] |= bit;
      } else {
        outputs[d.output] &= ~bit;
      }
    }
  }
}

}  // namespace

void SetLane(InputWords& words, int lane, const Levels& levels) {
  if (lane < 0 || lane >= kLanes) return;
  const uint64_t bit = uint64_t{1} << lane;
  for (int k = 1; k <= kLevelCount; ++k) {
    words[k] = levels[k] == 'H' ? words[k] | bit : words[k] & ~bit;
    words[kLevelCount + k] =
        levels[k] == 'L' ? words[kLevelCount + k] | bit : words[kLevelCount + k] & ~bit;
  }
  words[kAlwaysLow] = 0;
}

void EvaluateWords(const PreparedEquations& p, const InputWords& inputs, int laneCount,
                   OutputWords& outputs) {
  outputs.fill(0);
  if (!p.arithmetic) {
    EvaluateBoolean(p, inputs, outputs);
  } else {
    const int lanes = std::clamp(laneCount, 0, kLanes);
    for (int lane = 0; lane < lanes; ++lane) EvaluateArithmeticLane(p, inputs, lane, outputs);
  }
  // Only the outputs the evaluation sets carry levels.
  for (int k = p.outputs + 1; k <= kLevelCount; ++k) outputs[k] = 0;
}

}  // namespace korvex
