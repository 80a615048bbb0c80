// The function table of a design, read and evaluated: the pins its header
// names and, for every vector, the levels it gives the inputs, the levels
// it expects of the outputs and the levels the equations compute, with
// where its symbols stand in the text. The S report is printed from it,
// and so can any other account of the same simulation be.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "assembler/design/design.h"
#include "assembler/engine/prepared_equations.h"

namespace korvex {

struct FunctionTableVector {
  int number = 0;  // 1 for the first vector of the table
  int line = 0;    // the stored line on which its last symbol was read
  std::string text;  // that line as stored (its text and the separator blank)
  // By pin: the input levels as simulated ('X' taken as 'L'), the expected
  // output levels, and outputs 1 to the part's output count as computed.
  // A pin that the header does not name is ' ' in inputs and expected, and
  // so is an output above the part's count in computed.
  Levels inputs{};
  Levels expected{};
  Levels computed{};
  // The text column of the symbol of header columns 1 to columnCount,
  // the stored line it stands on (a short vector line runs on), and the
  // symbol as written there ('X' kept).
  std::array<int, kNameSlots + 1> symbolColumn{};
  std::array<int, kNameSlots + 1> symbolLine{};
  std::array<char, kNameSlots + 1> symbols{};
};

// Why the reading stopped before the end of the table, if it did.
enum class TableStop {
  kNone,
  kNoTable,       // no line between the keywords begins with '-'
  kUnmatchedPin,  // a header name matches no pin (unmatchedName)
  kTooManyPins,   // the header names more pins than the part lists
  kBadSymbol,     // vector vectors.size() + 1 holds refusedSymbol
};

struct FunctionTable {
  TableStop stop = TableStop::kNone;
  Name unmatchedName{};
  char refusedSymbol = ' ';
  // Where the reading stopped: the header name of kUnmatchedPin and
  // kTooManyPins (with its pin), the refused symbol of kBadSymbol with
  // its pin.
  StoredPlace stopPlace;
  int refusedPin = 0;
  // The header: the pin slot of columns 1 to columnCount (an output pin is
  // slot 12 + its output number), in the order the header names them.
  int columnCount = 0;
  std::array<int, kNameSlots + 1> columnPin{};
  // Whether columns 1 to columnCount are written without '/', and by pin
  // the polarity the vectors were evaluated with (the pin's last column).
  std::array<bool, kNameSlots + 1> columnPolarity{};
  PolarityTable polarity{};
  // The lines from the FUNCTION TABLE line to the first dashed line, and
  // the last dashed line, as stored.
  std::vector<std::string> headerLines;
  std::string closingLine;
  // The vectors read and checked before any bad symbol, in their order,
  // each evaluated from the equations.
  std::vector<FunctionTableVector> vectors;
  // The equations as the vectors were evaluated, with the polarities the
  // header writes; their messages are what every evaluation writes to the
  // console.
  PreparedEquations equations;
};

// Whether header column k of the vector is an output column whose
// expected level differs from the computed one.
bool Differs(const FunctionTable& table, const FunctionTableVector& vector, int k);

// Reads the function table of the design and evaluates every vector it
// accepts. Writes nothing.
FunctionTable ReadFunctionTable(const Design& design);

}  // namespace korvex
