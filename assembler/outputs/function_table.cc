// ReadFunctionTable: the table header names the columns, each vector line
// gives one level per column. Input and output columns are told apart by
// their pins, not by their place in the header, so a header may name its
// pins in any order. The vectors are read and checked up to the first bad
// symbol, then evaluated all at once from the equations prepared with the
// header's polarities.
#include "assembler/outputs/function_table.h"

#include <algorithm>
#include <memory>

#include "assembler/engine/prepared_evaluation.h"
#include "assembler/engine/word_evaluation.h"
#include "assembler/language/scanner.h"

namespace korvex {
namespace {

// A table has fewer vectors than the store has lines, and all of them
// are evaluated together.
static_assert(kMaxLines <= kLanes);

// The levels of the vector being read. They are kept from vector to
// vector, so a pin the header does not name stays ' ', and one it names
// twice holds the symbol of its later column.
struct Reading {
  PolarityTable polarity;        // the pins' polarities as the header writes them
  Levels inputs;
  Levels expected;
};

bool IsValidLine(const DesignStore& store, int line) {
  return line >= 1 && line <= store.lineCount && line <= kMaxLines;
}

// The stored character at a column of a line; a blank past the stored
// text, so that nothing outside the store is read.
char CharAt(const DesignStore& store, int line, int column) {
  return IsValidLine(store, line) ? StoredChar(store, store.lineOffset[line] + column) : ' ';
}

char FirstColumn(const DesignStore& store, int line) { return CharAt(store, line, 1); }

// A line as stored: its text and the separator blank.
std::string StoredLine(const DesignStore& store, int line) {
  std::string text;
  if (!IsValidLine(store, line)) return text;
  for (int column = 1; column <= store.lineLength[line]; ++column) {
    text += CharAt(store, line, column);
  }
  return text;
}

// The table is present when a line between the two keyword lines begins
// with '-'. A DESCRIPTION line before the FUNCTION TABLE line leaves no
// table at all.
bool TablePresent(const DesignStore& store) {
  for (int line = store.functionTableLine; line <= store.descriptionLine; ++line) {
    if (FirstColumn(store, line) == '-') return true;
  }
  return false;
}

// The last line before DESCRIPTION that begins with '-'.
int LastDashedLine(const DesignStore& store) {
  for (int line = store.descriptionLine - 1; line > store.functionTableLine; --line) {
    if (FirstColumn(store, line) == '-') return line;
  }
  return store.functionTableLine;
}

// Reads the table header, the pin names from column 16 of the FUNCTION
// TABLE line on, up to the name that is followed by a '-'. Returns the
// first dashed line, or 0 with the reason in table.stop.
int ReadTableHeader(const DesignStore& store, const DesignHeader& header, Reading& r,
                    FunctionTable& table) {
  Scanner scan(store, Cursor{15, store.functionTableLine});
  for (;;) {
    scan.Advance();
    const ScannedName symbol = scan.ReadName();
    table.stopPlace = StoredPlace{symbol.start.line, symbol.start.column};
    const int pin = PinSlot(header.pinNames, symbol.name);
    if (pin == 0) {
      table.stop = TableStop::kUnmatchedPin;
      table.unmatchedName = symbol.name;
      return 0;
    }
    const Cursor cursor = scan.cursor();
    const bool headerEnds = scan.CharAtCursor() == '-';
    // Step back so that the next advance lands on the same character.
    if (cursor.column > 0) scan.MoveTo(Cursor{static_cast<int16_t>(cursor.column - 1), cursor.line});
    ++table.columnCount;
    if (table.columnCount > header.inputsListed + header.outputsListed ||
        table.columnCount > kNameSlots) {
      table.stop = TableStop::kTooManyPins;
      table.refusedPin = pin;
      return 0;
    }
    r.polarity[pin] = symbol.polarity;
    table.columnPin[table.columnCount] = pin;
    table.columnPolarity[table.columnCount] = symbol.polarity;
    if (headerEnds) return cursor.line;
  }
}

// Reads one symbol per header column, from the line under the cursor on.
// Blanks, comments and line ends between symbols are skipped, so symbols
// may stand side by side and a short vector line runs on to the next.
void ReadVector(const FunctionTable& table, Reading& r, Scanner& scan,
                FunctionTableVector& vector) {
  scan.Advance();
  const Cursor& cursor = scan.cursor();
  for (int k = 1; k <= table.columnCount; ++k) {
    vector.symbolColumn[k] = cursor.column;
    vector.symbolLine[k] = cursor.line;
    const char symbol = scan.CharAtCursor();
    vector.symbols[k] = symbol;
    const int pin = table.columnPin[k];
    if (pin < kFirstOutputSlot) {
      r.inputs[pin] = symbol;
    } else {
      r.expected[pin - kLevelCount] = symbol;
    }
    if (k < table.columnCount) scan.Advance();
  }
  vector.line = cursor.line;
}

// Checks the levels of one vector. Every column of the header is checked,
// whatever its place in the header: the input pins first, in pin order,
// accept L, H and X (X is simulated as L); then the output pins, in output
// order, accept L and H only. A blank symbol is refused like any other.
// Returns false with the refused symbol and its pin.
bool CheckVector(const FunctionTable& table, Reading& r, char& refused, int& refusedPin) {
  std::array<bool, kNameSlots + 1> named{};
  for (int k = 1; k <= table.columnCount; ++k) named[table.columnPin[k]] = true;
  for (int pin = 1; pin <= kLevelCount; ++pin) {
    if (!named[pin]) continue;
    char& level = r.inputs[pin];
    if (level == 'X') level = 'L';
    refused = level;
    refusedPin = pin;
    if (level != 'L' && level != 'H') return false;
  }
  for (int output = 1; output <= kLevelCount; ++output) {
    if (!named[kLevelCount + output]) continue;
    refused = r.expected[output];
    refusedPin = kLevelCount + output;
    if (refused != 'L' && refused != 'H') return false;
  }
  return true;
}

}  // namespace

bool Differs(const FunctionTable& table, const FunctionTableVector& vector, int k) {
  const int pin = table.columnPin[k];
  if (pin < kFirstOutputSlot) return false;
  const int output = pin - kLevelCount;
  return vector.expected[output] != vector.computed[output];
}

FunctionTable ReadFunctionTable(const Design& design) {
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  FunctionTable table;
  if (!TablePresent(store)) {
    table.stop = TableStop::kNoTable;
    return table;
  }
  Reading r;
  r.polarity.fill(true);
  r.inputs.fill(' ');
  r.expected.fill(' ');

  const int lastDashedLine = LastDashedLine(store);
  const int lastVectorLine = lastDashedLine - 1;
  const int firstDashedLine = ReadTableHeader(store, header, r, table);
  if (firstDashedLine == 0) return table;
  for (int line = store.functionTableLine; line <= firstDashedLine; ++line) {
    if (IsValidLine(store, line)) table.headerLines.push_back(StoredLine(store, line));
  }
  table.closingLine = StoredLine(store, lastDashedLine);

  int vectorCount = lastVectorLine - firstDashedLine;
  for (int line = firstDashedLine + 1; line <= lastVectorLine; ++line) {
    if (FirstColumn(store, line) == ';') --vectorCount;
  }
  vectorCount = std::clamp(vectorCount, 0, kMaxLines);

  table.vectors.reserve(vectorCount);
  auto inputs = std::make_unique<LevelSets>();
  Scanner scan(store, Cursor{0, static_cast<int16_t>(firstDashedLine + 1)});
  while (static_cast<int>(table.vectors.size()) < vectorCount) {
    FunctionTableVector vector;
    ReadVector(table, r, scan, vector);
    if (!CheckVector(table, r, table.refusedSymbol, table.refusedPin)) {
      table.stop = TableStop::kBadSymbol;
      // The symbol stands in the last column that names its pin.
      for (int k = 1; k <= table.columnCount; ++k) {
        if (table.columnPin[k] != table.refusedPin) continue;
        table.stopPlace = StoredPlace{static_cast<int16_t>(vector.symbolLine[k]),
                                      static_cast<int16_t>(vector.symbolColumn[k])};
      }
      break;
    }
    vector.number = static_cast<int>(table.vectors.size()) + 1;
    vector.text = StoredLine(store, vector.line);
    vector.inputs = r.inputs;
    vector.expected = r.expected;
    (*inputs)[table.vectors.size()] = r.inputs;
    table.vectors.push_back(vector);
    // The next vector starts on the line after this one's last symbol;
    // past the stored text the cursor rests there.
    const int next = std::min<int>(scan.cursor().line + 1, store.lineCount + 1);
    scan.MoveTo(Cursor{0, static_cast<int16_t>(next)});
  }
  if (table.stop != TableStop::kBadSymbol) {
    table.refusedSymbol = ' ';
    table.refusedPin = 0;
    table.stopPlace = StoredPlace{};
  }

  // The equations are read once, with the polarities of the table
  // header, and every vector is evaluated from them.
  table.polarity = r.polarity;
  table.equations = PrepareEquations(design, header.outputCount, r.polarity);
  auto outputs = std::make_unique<LevelSets>();
  const int count = static_cast<int>(table.vectors.size());
  for (int i = 0; i < count; ++i) (*outputs)[i].fill(' ');
  EvaluatePrepared(table.equations, *inputs, count, *outputs);
  for (int i = 0; i < count; ++i) table.vectors[i].computed = (*outputs)[i];
  return table;
}

}  // namespace korvex
