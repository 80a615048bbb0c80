// The prepared equations: the equation area read one time, exactly as
// an evaluation reads it, into a small program of steps:
// the literals of the Boolean equations with the operators applied to
// them, or the operand lists of the arithmetic expressions.
// The walk through the text does not depend on the input levels (every
// evaluation reads the same names, looks up the same pins, meets the same
// operators and prints the same unmatched-name messages), so each address
// then costs a few operations per literal instead of a rescan of the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/design/design.h"

namespace korvex {

// Where a literal or operand name takes its level from, as an index into
// the rows of input levels (word_evaluation.h): 0 is the row that is
// always 'L' (a name that matches no pin or names an output pin), 1 to 12
// the rows "input k is 'H'", 13 to 24 the rows "input k is 'L'" (a name
// written with the other polarity than its pin's). A design holds at most
// 9999 characters, so every count and index below fits in 16 bits.
using LevelSource = uint8_t;
constexpr LevelSource kAlwaysLow = 0;

// One literal of a Boolean right side. The four pending-operator slots
// of the evaluation (equivalence, AND, exclusive OR, OR, from the tightest
// binding) become four saved values; which of them are pending at a given
// literal, and so which are applied to it, is known when the equations
// are prepared.
constexpr uint8_t kNoSlot = 4;  // the right side ends after the literal
struct BooleanLiteral {
  LevelSource source = kAlwaysLow;
  uint8_t combine = 0;     // bit n: apply the pending operator of slot n
  uint8_t save = kNoSlot;  // the slot of the operator written after it
};

// A Boolean equation: its literals and the output it stores into,
// through the output's polarity.
struct BooleanEquation {
  uint16_t firstLiteral = 0;  // into PreparedEquations::literals
  uint16_t literalCount = 0;
  uint8_t output = 1;
  bool inverted = false;
};

// The operator written before an operand list of an arithmetic equation.
enum class ArithmeticOp : uint8_t { kFirst, kAdd, kSubtract, kMultiply, kDivide };

// An operand list: its names, most significant first (at most 12).
struct OperandList {
  ArithmeticOp op = ArithmeticOp::kFirst;
  uint16_t firstName = 0;  // into PreparedEquations::operandNames
  uint8_t nameCount = 0;
};

// A destination of an arithmetic equation: the output it stores into
// (0 when it stores nothing) and whether its written polarity agrees.
struct PreparedDestination {
  uint8_t output = 0;
  bool agrees = true;
};

// One expression after a '=': its operand lists applied left to right,
// the result stored into the equation's destinations.
struct ArithmeticExpression {
  uint16_t firstDestination = 0;  // into PreparedEquations::destinations
  uint8_t width = 0;              // destinations, most significant first
  uint16_t firstList = 0;         // into PreparedEquations::lists
  uint16_t listCount = 0;
};

// A name in the equations and where it stands.
struct NamePlace {
  Name name{};
  StoredPlace place;
};

struct PreparedEquations {
  int outputs = 0;          // outputs 1 to this are set by an evaluation
  bool arithmetic = false;  // the search met a ',': the arithmetic form
  // Only the equations whose store decides an output: the last one for
  // each output (a later equation for the same output overrides it, and
  // every equation starts with all four slots clear).
  std::vector<BooleanEquation> equations;
  std::vector<BooleanLiteral> literals;
  std::vector<ArithmeticExpression> expressions;
  std::vector<OperandList> lists;
  std::vector<LevelSource> operandNames;
  std::vector<PreparedDestination> destinations;

  // The unmatched-name messages of one evaluation, in their order; an
  // evaluation writes them right after its progress mark.
  std::string messages;
  // Names worth a word, each once, at the place where it is written, in
  // the order the scan meets them first: names that match no pin; output
  // pins read as a literal or operand, which always read 'L'; input pins
  // as a left side or destination, which store nothing.
  std::vector<NamePlace> unknownNames;
  std::vector<NamePlace> outputOperands;
  std::vector<NamePlace> inputTargets;
  // In the arithmetic form, the names followed by a Boolean operator
  // (which ends the expression there) and that operator as written: a
  // Boolean equation that the arithmetic form reads otherwise.
  struct BooleanOperator {
    NamePlace after;
    const char* written = "";
  };
  std::vector<BooleanOperator> booleanOperatorsInArithmetic;
};

// Reads the equation area of the design, as an evaluation with this
// output count and polarity table reads it (the pin table's own, or the
// simulation's), and returns the prepared program. Writes nothing to any
// console.
PreparedEquations PrepareEquations(const Design& design, int outputCount,
                                   const PolarityTable& polarity);

}  // namespace korvex
