// The S operation: the design's function table checked against its
// equations. The table header names the columns, each vector line gives
// one level per column; every vector is evaluated once and each named
// output is compared with the level the vector expects. Input and output
// columns are told apart by their pins, not by their place in the header,
// so a header may name its pins in any order. The vectors are read and
// checked first, up to the first bad symbol, then evaluated all at once,
// then reported in their order, the bad symbol last.
#include "assembler/outputs/simulation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "assembler/engine/prepared_equations.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/engine/scanner.h"

namespace korvex {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kRowWidth = 80;

// A table has fewer vectors than the store has lines, and all of them
// are evaluated together.
static_assert(kMaxLines <= kLanes);

// One vector as read: the levels it expects, where its symbols stand and
// the line on which its last symbol was read.
struct TableVector {
  Levels expectedLevels;
  std::array<int, kNameSlots + 1> columnPosition;  // header columns 1..24
  int line;
};

// The work tables of one S run; everything starts afresh on every run.
struct Simulation {
  Levels inputLevels;     // of the vector being read
  Levels expectedLevels;  // of the vector being read
  PolarityTable simPolarity;
  NameTable symbolBuffer;
  PolarityTable symbolPolarity;  // entry 1: polarity of the header name read
  ScanFlags flags;               // the scan of the table
  std::array<int, kNameSlots + 1> columnPin{};  // header columns 1..24
  int columnCount = 0;
  // The vectors read and checked, their input levels and their computed
  // output levels; vector v is entry v - 1. Only the entries of the
  // vectors read are written and read, so the tables are not cleared.
  int vectorsRead = 0;
  std::array<TableVector, kMaxLines> vectors;
  LevelSets inputs;
  LevelSets outputs;
  int16_t errorCount = 0;
  bool anyError = false;
};

// The stored character at a cursor; a blank past the stored text, so that
// nothing outside the store is read.
char CharAt(const DesignStore& store, const Cursor& cursor) {
  if (cursor.line < 1 || cursor.line > store.lineCount || cursor.line > kMaxLines)
    return ' ';
  const int position = store.lineOffset[cursor.line] + cursor.column;
  if (position < 1 || position > store.charCount || position > kMaxChars) return ' ';
  return store.text[position];
}

bool IsValidLine(const DesignStore& store, int line) {
  return line >= 1 && line <= store.lineCount && line <= kMaxLines;
}

char FirstColumn(const DesignStore& store, int line) {
  return CharAt(store, Cursor{1, static_cast<int16_t>(line)});
}

// A line as stored: its text and the separator blank.
std::string StoredLine(const DesignStore& store, int line) {
  std::string text;
  if (!IsValidLine(store, line)) return text;
  for (int column = 1; column <= store.lineLength[line]; ++column) {
    text += CharAt(store, Cursor{static_cast<int16_t>(column), static_cast<int16_t>(line)});
  }
  return text;
}

std::string RightAligned(int number, std::size_t width) {
  std::string field = std::to_string(number);
  if (field.size() < width) field.insert(0, width - field.size(), ' ');
  return field;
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
// first dashed line, or 0 after the run has been stopped with a message.
int ReadTableHeader(const DesignStore& store, const DesignHeader& header,
                    Simulation& sim, Channels& channels) {
  Cursor cursor{15, store.functionTableLine};
  sim.columnCount = 0;
  for (;;) {
    AdvanceCursor(store, cursor, sim.flags);
    ReadName(store, sim.symbolPolarity, sim.symbolBuffer, 1, cursor, sim.flags);
    const int pin = FindPin(header.pinNames, sim.symbolBuffer[1], channels.console);
    if (pin == 0) return 0;
    const bool headerEnds = CharAt(store, cursor) == '-';
    // Step back so that the next advance lands on the same character.
    if (cursor.column > 0) --cursor.column;
    ++sim.columnCount;
    if (sim.columnCount > header.inputsListed + header.outputsListed ||
        sim.columnCount > kNameSlots) {
      channels.console.Write(
          "\n*** TOO MANY PIN NAMES IN FUNCTION TABLE PIN LIST ***\r\n\r\n");
      return 0;
    }
    sim.simPolarity[pin] = sim.symbolPolarity[1];
    sim.columnPin[sim.columnCount] = pin;
    if (headerEnds) return cursor.line;
  }
}

// Reads one symbol per header column, from the line under the cursor on.
// Blanks, comments and line ends between symbols are skipped, so symbols
// may stand side by side and a short vector line runs on to the next.
void ReadVector(const DesignStore& store, Simulation& sim, Cursor& cursor,
                TableVector& vector) {
  AdvanceCursor(store, cursor, sim.flags);
  for (int k = 1; k <= sim.columnCount; ++k) {
    vector.columnPosition[k] = cursor.column;
    const char symbol = CharAt(store, cursor);
    const int pin = sim.columnPin[k];
    if (pin < kFirstOutputSlot) {
      sim.inputLevels[pin] = symbol;
    } else {
      sim.expectedLevels[pin - kLevelCount] = symbol;
    }
    if (k < sim.columnCount) AdvanceCursor(store, cursor, sim.flags);
  }
  vector.expectedLevels = sim.expectedLevels;
  vector.line = cursor.line;
}

// Checks the levels of one vector. Every column of the header is checked,
// whatever its place in the header: the input pins first, in pin order,
// accept L, H and X (X is simulated as L); then the output pins, in output
// order, accept L and H only. A pin that the header names twice holds the
// symbol of its later column; a blank symbol is refused like any other.
// Returns false with the refused symbol.
bool CheckVector(Simulation& sim, char& refused) {
  std::array<bool, kNameSlots + 1> named{};
  for (int k = 1; k <= sim.columnCount; ++k) named[sim.columnPin[k]] = true;
  for (int pin = 1; pin <= kLevelCount; ++pin) {
    if (!named[pin]) continue;
    char& level = sim.inputLevels[pin];
    if (level == 'X') level = 'L';
    refused = level;
    if (level != 'L' && level != 'H') return false;
  }
  for (int output = 1; output <= kLevelCount; ++output) {
    if (!named[kLevelCount + output]) continue;
    refused = sim.expectedLevels[output];
    if (refused != 'L' && refused != 'H') return false;
  }
  return true;
}

// Compares the output columns of one vector with the computed levels,
// reports each difference and marks it with '?' in the row copy. Exactly
// the columns whose pin is an output pin are compared, wherever they
// stand in the header.
void CompareVector(const DesignHeader& header, Simulation& sim, int vector,
                   std::string& rowCopy, Channels& channels) {
  const TableVector& read = sim.vectors[vector - 1];
  for (int k = 1; k <= sim.columnCount; ++k) {
    const int pin = sim.columnPin[k];
    if (pin < kFirstOutputSlot) continue;
    const int output = pin - kLevelCount;
    const char expected = read.expectedLevels[output];
    const char actual = sim.outputs[vector - 1][output];
    if (expected == actual) continue;
    sim.anyError = true;
    ++sim.errorCount;
    const Name& name = header.pinNames[pin];
    channels.Report().Write("\nFUNCTION TABLE ERROR IN LINE" + RightAligned(vector, 3) +
                            " PIN =" + std::string(name.begin(), name.end()) +
                            " EXPECTED " + expected + " ACTUAL " + actual + kLineEnd);
    const int position = read.columnPosition[k];
    if (position >= 1 && position <= kRowWidth) rowCopy[position - 1] = '?';
  }
}

// The line on which a vector's last symbol was read, as stored, with its
// difference marks, written without its trailing blanks but never empty.
void WriteRowCopy(std::string rowCopy, Channels& channels) {
  const std::size_t last = rowCopy.find_last_not_of(' ');
  rowCopy.resize(last == std::string::npos ? 1 : last + 1);
  channels.Report().Write(rowCopy + kLineEnd);
}

}  // namespace

void SimulateFunctionTable(const Design& design, Channels& channels) {
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  Simulation sim;
  sim.inputLevels.fill(' ');
  sim.expectedLevels.fill(' ');
  sim.simPolarity.fill(true);
  for (Name& name : sim.symbolBuffer) name.fill(' ');
  sim.symbolPolarity.fill(true);

  if (!TablePresent(store)) {
    channels.console.Write(
        "\nFUNCTION TABLE MUST BE SUPPLIED IN ORDER TO PERFORM SIMULATION\r\n\r\n");
    return;
  }
  if (channels.ReportToFile()) channels.console.Write("\nSIMULATING \r\n\r\n");

  const int lastDashedLine = LastDashedLine(store);
  const int lastVectorLine = lastDashedLine - 1;
  const int firstDashedLine = ReadTableHeader(store, header, sim, channels);
  if (firstDashedLine == 0) return;

  for (int line = store.functionTableLine; line <= firstDashedLine; ++line) {
    if (IsValidLine(store, line)) channels.Report().Write(StoredLine(store, line) + kLineEnd);
  }

  int vectorCount = lastVectorLine - firstDashedLine;
  for (int line = firstDashedLine + 1; line <= lastVectorLine; ++line) {
    if (FirstColumn(store, line) == ';') --vectorCount;
  }

  Cursor cursor{0, static_cast<int16_t>(firstDashedLine + 1)};
  bool stopped = false;
  char refused = ' ';
  while (sim.vectorsRead < vectorCount && sim.vectorsRead < kMaxLines) {
    ReadVector(store, sim, cursor, sim.vectors[sim.vectorsRead]);
    if (!CheckVector(sim, refused)) {
      stopped = true;
      break;
    }
    sim.inputs[sim.vectorsRead] = sim.inputLevels;
    // Outputs beyond the part's count are not computed: a column of such
    // a pin (a name left from an earlier design) finds a blank.
    sim.outputs[sim.vectorsRead].fill(' ');
    ++sim.vectorsRead;
    // The next vector starts on the line after this one's last symbol;
    // past the stored text the cursor rests there.
    const int next = std::min<int>(cursor.line + 1, store.lineCount + 1);
    cursor = Cursor{0, static_cast<int16_t>(next)};
  }

  // The equations are read once, with the polarities of the table
  // header, and every vector is evaluated from them.
  const PreparedEquations prepared =
      PrepareEquations(design, header.outputCount, sim.simPolarity);
  EvaluatePrepared(prepared, sim.inputs, sim.vectorsRead, sim.outputs);
  for (int vector = 1; vector <= sim.vectorsRead; ++vector) {
    WriteEvaluationConsole(prepared, sim.inputs[vector - 1], channels);
    if (channels.ReportToFile()) channels.console.Write(".");

    std::string rowCopy(kRowWidth, ' ');
    const std::string stored = StoredLine(store, sim.vectors[vector - 1].line);
    std::copy_n(stored.begin(), std::min<std::size_t>(stored.size(), kRowWidth),
                rowCopy.begin());
    CompareVector(header, sim, vector, rowCopy, channels);
    WriteRowCopy(rowCopy, channels);
  }
  if (stopped) {
    channels.console.Write(std::string("\nERROR SYMBOL ***") + refused + "*** IN LINE " +
                           RightAligned(sim.vectorsRead + 1, 3) + " OF FUNCTION TABLE" +
                           kLineEnd);
    return;
  }

  channels.Report().Write(StoredLine(store, lastDashedLine) + kLineEnd);
  if (sim.anyError) {
    channels.Report().Write("\nERRORS IN FUNCTION TABLE = " +
                            RightAligned(sim.errorCount, 4) + kLineEnd);
  } else {
    channels.Report().Write("\nPASS SIMULATION\r\n");
  }
}

}  // namespace korvex
