// Arithmetic equations: a list of output pins, read as one number with its
// first pin most significant, set to the sum, difference, product or
// quotient of numbers formed in the same way from lists of input pins.
// The whole equation area is read in this form once the Boolean search
// has met a ',' after a name.
#include "tests/assembler/reference/arithmetic.h"

#include <algorithm>

#include "assembler/engine/equation_area.h"
#include "assembler/language/scanner.h"
#include "tests/assembler/reference/evaluator.h"

namespace korvex::reference {
namespace {

char Other(char level) { return level == 'H' ? 'L' : 'H'; }

// One destination of an equation: its pin slot (0 when the name matched
// no pin) and whether the written polarity agrees with the declared one.
struct Destination {
  int slot = 0;
  bool agrees = true;
};

// The operator written before an operand list.
enum class Operator { kFirst, kAdd, kSubtract, kMultiply, kDivide };

Operator OperatorAfter(const ScanFlags& flags) {
  if (flags.dotPlus) return Operator::kAdd;
  if (flags.dotMinus) return Operator::kSubtract;
  if (flags.dotStar) return Operator::kMultiply;
  return Operator::kDivide;
}

}  // namespace

int BitsToNumber(int count, const Levels& levels, bool mostSignificantFirst) {
  const int n = std::clamp(count, 0, kLevelCount);
  int number = 0;
  for (int i = 1; i <= n; ++i) {
    if (levels[i] != 'H') continue;
    number += 1 << (mostSignificantFirst ? n - i : i - 1);
  }
  return number;
}

void NumberToBits(int count, long value, Levels& levels) {
  const int n = std::clamp(count, 0, kLevelCount);
  long weight = 1L << n;
  long rest = value;
  for (int i = 1; i <= n; ++i) {
    weight /= 2;
    if (rest - weight < 0) {
      levels[i] = 'L';
    } else {
      levels[i] = 'H';
      rest -= weight;
    }
  }
}

void EvaluateArithmetic(const Design& design, int outputCount, const Levels& inputLevels,
                        Levels& outputLevels, const PolarityTable& polarity,
                        Channels& channels) {
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  // Levels that the Boolean reading stored for this address are discarded.
  const int outputs = std::clamp(outputCount, 0, kLevelCount);
  for (int k = 1; k <= outputs; ++k) outputLevels[k] = 'L';

  const int areaEnd = EquationAreaEnd(store);
  ScannedName symbol;  // the symbol just read, with its polarity as written
  Scanner scan(store, Cursor{0, header.equationStartLine});
  const ScanFlags& flags = scan.flags();
  scan.Advance();

  for (;;) {
    // Destinations: every name up to the one followed by '='. A list keeps
    // its first 12 destinations; further names are read and looked up but
    // ignored. The equations end, with the outputs stored so far, at a
    // name that begins on the FUNCTION TABLE line or later.
    std::array<Destination, kLevelCount + 1> destinations{};
    int width = 0;
    for (;;) {
      symbol = scan.ReadName();
      if (symbol.start.line >= areaEnd) return;
      const int slot = FindPin(header.pinNames, symbol.name, channels.console);
      if (width < kLevelCount) {
        destinations[++width] = {slot, polarity[slot] == symbol.polarity};
      }
      if (flags.equals) break;
    }

    // One expression after every '=' for this destination list.
    do {
      Levels running{};
      NumberToBits(width, 0, running);
      Operator op = Operator::kFirst;
      for (;;) {
        // Operand list: names joined by ','. An operand is formed from the
        // first 12 names; further names are read and looked up but ignored.
        Levels operand{};
        int length = 0;
        do {
          symbol = scan.ReadName();
          const int slot = FindPin(header.pinNames, symbol.name, channels.console);
          const char level = LiteralValue(slot, symbol.polarity, inputLevels, polarity);
          if (length < kLevelCount) operand[++length] = level;
        } while (flags.comma);

        // Strictly left to right, the running value clamped to the
        // destination width after every operator. Sums and products are
        // exact before clamping; a difference below 0 gives all 'L'; the
        // quotient is truncated, and a division by zero gives all 'H'.
        const long a = BitsToNumber(width, running, true);
        const long b = BitsToNumber(length, operand, true);
        long result = 0;
        switch (op) {
          case Operator::kFirst:
          case Operator::kAdd: result = a + b; break;
          case Operator::kSubtract: result = a - b; break;
          case Operator::kMultiply: result = a * b; break;
          case Operator::kDivide: result = b == 0 ? 1L << kLevelCount : a / b; break;
        }
        NumberToBits(width, result, running);

        if (!(flags.dotPlus || flags.dotMinus || flags.dotStar || flags.dotSlash)) break;
        op = OperatorAfter(flags);
      }

      // Store through each destination's polarity; a destination that
      // matched no pin, or names an input pin, keeps its place in the
      // number but stores nothing.
      for (int i = 1; i <= width; ++i) {
        const int index = destinations[i].slot - (kFirstOutputSlot - 1);
        if (index < 1 || index > outputs) continue;
        outputLevels[index] = destinations[i].agrees ? running[i] : Other(running[i]);
      }
      // A last name followed by '=' starts a new expression for the same
      // destinations.
    } while (flags.equals);

    if (scan.cursor().line >= areaEnd) return;
  }
}

}  // namespace korvex::reference
