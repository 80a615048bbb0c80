// PrepareEquations: the equation area read once, step for step as an
// evaluation over the text reads it (the search, the left sides, the literals
// and their operators, the hand-over to the arithmetic form, the bound of
// the equation area), recording what to compute instead of computing it.
#include "assembler/engine/prepared_equations.h"

#include <algorithm>
#include <array>

#include "assembler/engine/equation_area.h"
#include "assembler/language/scanner.h"
#include "platform/files/sink.h"

namespace korvex {
namespace {

// The level a name contributes: its input pin's level, or the other level
// when the written polarity disagrees with the declared one. A name that
// matches no pin, or names an output pin, is always 'L'.
LevelSource SourceOf(int slot, bool writtenPolarity, const PolarityTable& polarity) {
  if (slot < 1 || slot > kLevelCount) return kAlwaysLow;
  const bool agrees = polarity[slot] == writtenPolarity;
  return static_cast<LevelSource>(agrees ? slot : kLevelCount + slot);
}

// The scan of one preparation: the evaluation's own scan and symbol, and
// the console that collects the unmatched-name messages.
struct Reader {
  const DesignStore& store;
  const DesignHeader& header;
  const PolarityTable& polarity;
  int outputs;
  int areaEnd;
  Scanner scan;
  ScannedName symbol;
  platform::MemorySink console;
  PreparedEquations* noted = nullptr;
  // Which lists hold the name at each text position (bit 0 unknown
  // names, bit 1 output operands, bit 2 input targets, bit 3 Boolean
  // operators in the arithmetic form).
  std::vector<uint8_t> notedAt = std::vector<uint8_t>(kMaxChars + 1);

  const ScanFlags& flags() const { return scan.flags(); }
  // Reads the next name; returns where it begins.
  Cursor Read() {
    symbol = scan.ReadName();
    return symbol.start;
  }
  // Notes the name just read in list (bit), once per place: the
  // arithmetic form reads the text before its ',' a second time.
  void Note(std::vector<NamePlace>& list, uint8_t bit) {
    const Cursor& start = symbol.start;
    const int line = start.line;
    const int position =
        line >= 1 && line <= store.lineCount ? store.lineOffset[line] + start.column : 0;
    if (position < 1 || position > kMaxChars || (notedAt[position] & bit) != 0) return;
    notedAt[position] = static_cast<uint8_t>(notedAt[position] | bit);
    list.push_back(NamePlace{symbol.name, StoredPlace{start.line, start.column}});
  }
  // The pin of the name just read as a literal or operand (target false)
  // or as a left side or destination (target true); 0 after its
  // unmatched-name message.
  int Find(bool target) {
    const int slot = FindPin(header.pinNames, symbol.name, console);
    if (slot == 0) {
      Note(noted->unknownNames, 1);
    } else if (!target && slot >= kFirstOutputSlot) {
      Note(noted->outputOperands, 2);
    } else if (target && slot < kFirstOutputSlot) {
      Note(noted->inputTargets, 4);
    }
    return slot;
  }
  // Notes a Boolean operator after the operand just read, once per place.
  void NoteBooleanOperator() {
    const ScanFlags& flags = scan.flags();
    const char* written = flags.colonStar ? ":*:"
                          : flags.star    ? "*"
                          : flags.colonPlus ? ":+:"
                          : flags.plus      ? "+"
                                            : nullptr;
    if (!written) return;
    std::vector<NamePlace> places;
    Note(places, 8);
    if (!places.empty()) noted->booleanOperatorsInArithmetic.push_back({places[0], written});
  }
  // The output index of a slot, 0 when it stores nothing.
  uint8_t OutputIndex(int slot) const {
    const int index = slot - (kFirstOutputSlot - 1);
    return static_cast<uint8_t>(index >= 1 && index <= outputs ? index : 0);
  }
};

// The arithmetic form, read from the start of the equation area.
void PrepareArithmetic(Reader& r, PreparedEquations& p) {
  r.scan.MoveTo(Cursor{0, r.header.equationStartLine});
  r.scan.Advance();
  for (;;) {
    // Destinations up to the name followed by '='; the first 12 kept.
    const auto firstDestination = static_cast<uint16_t>(p.destinations.size());
    int width = 0;
    for (;;) {
      if (r.Read().line >= r.areaEnd) return;
      const int slot = r.Find(true);
      if (width < kLevelCount) {
        ++width;
        p.destinations.push_back(
            PreparedDestination{r.OutputIndex(slot), r.polarity[slot] == r.symbol.polarity});
      }
      if (r.flags().equals) break;
    }

    // One expression after every '=' for this destination list.
    do {
      ArithmeticExpression expression;
      expression.firstDestination = firstDestination;
      expression.width = static_cast<uint8_t>(width);
      expression.firstList = static_cast<uint16_t>(p.lists.size());
      ArithmeticOp op = ArithmeticOp::kFirst;
      for (;;) {
        OperandList list;
        list.op = op;
        list.firstName = static_cast<uint16_t>(p.operandNames.size());
        do {
          r.Read();
          const int slot = r.Find(false);
          r.NoteBooleanOperator();
          if (list.nameCount < kLevelCount) {
            ++list.nameCount;
            p.operandNames.push_back(SourceOf(slot, r.symbol.polarity, r.polarity));
          }
        } while (r.flags().comma);
        p.lists.push_back(list);
        ++expression.listCount;

        const ScanFlags& f = r.flags();
        if (!(f.dotPlus || f.dotMinus || f.dotStar || f.dotSlash)) break;
        op = f.dotPlus    ? ArithmeticOp::kAdd
             : f.dotMinus ? ArithmeticOp::kSubtract
             : f.dotStar  ? ArithmeticOp::kMultiply
                          : ArithmeticOp::kDivide;
      }
      p.expressions.push_back(expression);
    } while (r.flags().equals);

    if (r.scan.cursor().line >= r.areaEnd) return;
  }
}

// The Boolean form. Returns after the whole
// area is read, or after the hand-over to the arithmetic form.
void PrepareBoolean(Reader& r, PreparedEquations& p) {
  r.scan.MoveTo(Cursor{0, r.header.equationStartLine});
  r.scan.Advance();

  bool leftSideRead = false;
  for (;;) {
    if (!leftSideRead) {
      for (;;) {
        if (r.Read().line >= r.areaEnd) return;
        if (r.flags().comma) {
          // The arithmetic form computes every output afresh: what the
          // Boolean equations before the ',' stored is discarded.
          p.arithmetic = true;
          p.equations.clear();
          p.literals.clear();
          PrepareArithmetic(r, p);
          return;
        }
        if (r.flags().equals) break;
      }
    }

    const int outputSlot = r.Find(true);
    const bool outputAgrees = r.polarity[outputSlot] == r.symbol.polarity;
    const uint8_t output = r.OutputIndex(outputSlot);

    // Which of the four slots (equivalence, AND, exclusive OR, OR) holds
    // a pending operator is the same at every address.
    BooleanEquation equation;
    equation.firstLiteral = static_cast<uint16_t>(p.literals.size());
    equation.output = output;
    equation.inverted = !outputAgrees;
    std::array<bool, 4> pending{};
    for (;;) {
      r.Read();
      const int slot = r.Find(false);
      BooleanLiteral literal;
      literal.source = SourceOf(slot, r.symbol.polarity, r.polarity);
      const ScanFlags& f = r.flags();
      const std::array<bool, 4> written = {f.colonStar, f.star, f.colonPlus, f.plus};
      for (uint8_t level = 0; level < 4 && literal.save == kNoSlot; ++level) {
        if (pending[level]) {
          literal.combine = static_cast<uint8_t>(literal.combine | 1 << level);
          pending[level] = false;
        }
        if (written[level]) literal.save = level;
      }
      p.literals.push_back(literal);
      ++equation.literalCount;
      if (literal.save == kNoSlot) break;
      pending[literal.save] = true;
    }

    // An equation that stores nothing has no effect; a later one for the
    // same output replaces an earlier one.
    if (output != 0) {
      auto same = [output](const BooleanEquation& e) { return e.output == output; };
      p.equations.erase(std::remove_if(p.equations.begin(), p.equations.end(), same),
                        p.equations.end());
      p.equations.push_back(equation);
    }
    if (r.scan.cursor().line >= r.areaEnd) return;
    leftSideRead = r.flags().equals;
  }
}

}  // namespace

PreparedEquations PrepareEquations(const Design& design, int outputCount,
                                   const PolarityTable& polarity) {
  PreparedEquations p;
  p.outputs = std::clamp(outputCount, 0, kLevelCount);
  Reader r{design.store,        design.header,          polarity,
           p.outputs,           EquationAreaEnd(design.store), Scanner(design.store),
           ScannedName{},       platform::MemorySink{}, &p,
           std::vector<uint8_t>(kMaxChars + 1)};
  PrepareBoolean(r, p);
  p.messages = r.console.bytes();
  return p;
}

}  // namespace korvex
