// EvaluateOutputs: the Boolean equations of the design evaluated for one
// input address. The equation area is rescanned from its first line on
// every call and evaluated while it is read, in one left-to-right pass;
// nothing is prepared or kept between calls.
#include "tests/assembler/reference/evaluator.h"

#include <algorithm>

#include "assembler/engine/equation_area.h"
#include "assembler/language/scanner.h"
#include "tests/assembler/reference/arithmetic.h"

namespace korvex::reference {
namespace {

char Other(char level) { return level == 'H' ? 'L' : 'H'; }

// One operator that waits for its right operand: the level of its left
// operand while pending.
struct PendingOperator {
  bool pending = false;
  char saved = 'L';
};

}  // namespace

char LiteralValue(int slot, bool writtenPolarity, const Levels& inputLevels,
                  const PolarityTable& polarity) {
  if (slot < 1 || slot > kLevelCount) return 'L';
  const char level = inputLevels[slot];
  const bool agrees = polarity[slot] == writtenPolarity;
  if (level == 'H') return agrees ? 'H' : 'L';
  if (level == 'L') return agrees ? 'L' : 'H';
  return 'L';
}

void EvaluateOutputs(const Design& design, int outputCount, const Levels& inputLevels,
                     Levels& outputLevels, const PolarityTable& polarity,
                     Channels& channels) {
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  // Progress mark: one for every four addresses while the report goes to
  // the output file.
  if (inputLevels[1] == 'L' && inputLevels[2] == 'L' && channels.ReportToFile()) {
    channels.console.Write(".");
  }

  const int outputs = std::clamp(outputCount, 0, kLevelCount);
  for (int k = 1; k <= outputs; ++k) outputLevels[k] = 'L';
  // Equivalence, AND, exclusive OR and OR, from the tightest binding.
  PendingOperator equivalence, conjunction, exclusiveOr, disjunction;

  const int areaEnd = EquationAreaEnd(store);
  ScannedName symbol;  // the symbol just read, with its polarity as written
  Scanner scan(store, Cursor{0, header.equationStartLine});
  const ScanFlags& flags = scan.flags();
  scan.Advance();

  bool leftSideRead = false;  // the left side is already in the symbol buffer
  for (;;) {
    if (!leftSideRead) {
      // Search for the next equation: names up to a '=' are passed over
      // unread. The search ends, with the outputs stored so far, at a name
      // that begins on the FUNCTION TABLE line or later; a ',' after a
      // name before that switches the whole design to the arithmetic form.
      for (;;) {
        symbol = scan.ReadName();
        if (symbol.start.line >= areaEnd) return;
        if (flags.comma) {
          EvaluateArithmetic(design, outputCount, inputLevels, outputLevels, polarity,
                             channels);
          return;
        }
        if (flags.equals) break;
      }
    }

    // Left side. A name that matches no pin, or names an input pin, has
    // no output to store into: its right side is still read and evaluated.
    const int outputSlot = FindPin(header.pinNames, symbol.name, channels.console);
    const bool outputAgrees = polarity[outputSlot] == symbol.polarity;
    const int outputIndex = outputSlot - (kFirstOutputSlot - 1);

    // Right side: literals joined by operators, each operator applied as
    // soon as no tighter one can follow.
    char value = 'L';
    for (;;) {
      symbol = scan.ReadName();
      const int slot = FindPin(header.pinNames, symbol.name, channels.console);
      value = LiteralValue(slot, symbol.polarity, inputLevels, polarity);

      if (equivalence.pending) {
        value = value == equivalence.saved ? 'H' : 'L';
        equivalence.pending = false;
      }
      if (flags.colonStar) {
        equivalence = {true, value};
        continue;
      }
      if (conjunction.pending) {
        if (conjunction.saved == 'L') value = 'L';
        conjunction.pending = false;
      }
      if (flags.star) {
        conjunction = {true, value};
        continue;
      }
      if (exclusiveOr.pending) {
        value = value != exclusiveOr.saved ? 'H' : 'L';
        exclusiveOr.pending = false;
      }
      if (flags.colonPlus) {
        exclusiveOr = {true, value};
        continue;
      }
      if (disjunction.pending) {
        if (disjunction.saved == 'H') value = 'H';
        disjunction.pending = false;
      }
      if (flags.plus) {
        disjunction = {true, value};
        continue;
      }
      break;
    }

    // Store through the output's polarity. Only outputs 1 to outputCount
    // are computed by this call; an equation for an output beyond them
    // (the brief table asks for the listed outputs only) stores nothing.
    if (outputIndex >= 1 && outputIndex <= outputs) {
      outputLevels[outputIndex] = outputAgrees ? value : Other(value);
    }

    if (scan.cursor().line >= areaEnd) return;
    // A last literal followed by '=' is the left side of the next equation.
    leftSideRead = flags.equals;
  }
}

}  // namespace korvex::reference
