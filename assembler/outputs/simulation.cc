// The S operation: the design's function table checked against its
// equations. The table header names the columns, each vector line gives
// one level per column; every vector is evaluated once and each named
// output is compared with the level the vector expects. Input and output
// columns are told apart by their pins, not by their place in the header,
// so a header may name its pins in any order.
#include "assembler/outputs/simulation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "assembler/engine/prepared_evaluation.h"
#include "assembler/engine/scanner.h"

namespace korvex {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kRowWidth = 80;

// The work tables of one S run; everything starts afresh on every run.
struct Simulation {
  Levels inputLevels;
  Levels expectedLevels;
  Levels outputLevels;
  PolarityTable simPolarity;
  NameTable symbolBuffer;
  PolarityTable symbolPolarity;  // entry 1: polarity of the header name read
  ScanFlags flags;               // the scan of the table
  std::array<int, kNameSlots + 1> columnPin{};       // header columns 1..24
  std::array<int, kNameSlots + 1> columnPosition{};  // of the current vector
  int columnCount = 0;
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
void ReadVector(const DesignStore& store, Simulation& sim, Cursor& cursor) {
  AdvanceCursor(store, cursor, sim.flags);
  for (int k = 1; k <= sim.columnCount; ++k) {
    sim.columnPosition[k] = cursor.column;
    const char symbol = CharAt(store, cursor);
    const int pin = sim.columnPin[k];
    if (pin < kFirstOutputSlot) {
      sim.inputLevels[pin] = symbol;
    } else {
      sim.expectedLevels[pin - kLevelCount] = symbol;
    }
    if (k < sim.columnCount) AdvanceCursor(store, cursor, sim.flags);
  }
}

// Checks the levels of one vector. Every column of the header is checked,
// whatever its place in the header: the input pins first, in pin order,
// accept L, H and X (X is simulated as L); then the output pins, in output
// order, accept L and H only. A pin that the header names twice holds the
// symbol of its later column; a blank symbol is refused like any other.
// Returns false after writing the bad-symbol message.
bool CheckVector(Simulation& sim, int vector, Channels& channels) {
  std::array<bool, kNameSlots + 1> named{};
  for (int k = 1; k <= sim.columnCount; ++k) named[sim.columnPin[k]] = true;
  auto refuse = [&](char symbol) {
    channels.console.Write(std::string("\nERROR SYMBOL ***") + symbol + "*** IN LINE " +
                           RightAligned(vector, 3) + " OF FUNCTION TABLE" + kLineEnd);
    return false;
  };
  for (int pin = 1; pin <= kLevelCount; ++pin) {
    if (!named[pin]) continue;
    char& level = sim.inputLevels[pin];
    if (level == 'X') level = 'L';
    if (level != 'L' && level != 'H') return refuse(level);
  }
  for (int output = 1; output <= kLevelCount; ++output) {
    if (!named[kLevelCount + output]) continue;
    const char level = sim.expectedLevels[output];
    if (level != 'L' && level != 'H') return refuse(level);
  }
  return true;
}

// Compares the output columns of one vector with the computed levels,
// reports each difference and marks it with '?' in the row copy. Exactly
// the columns whose pin is an output pin are compared, wherever they
// stand in the header.
void CompareVector(const DesignHeader& header, Simulation& sim, int vector,
                   std::string& rowCopy, Channels& channels) {
  for (int k = 1; k <= sim.columnCount; ++k) {
    const int pin = sim.columnPin[k];
    if (pin < kFirstOutputSlot) continue;
    const int output = pin - kLevelCount;
    const char expected = sim.expectedLevels[output];
    const char actual = sim.outputLevels[output];
    if (expected == actual) continue;
    sim.anyError = true;
    ++sim.errorCount;
    const Name& name = header.pinNames[pin];
    channels.Report().Write("\nFUNCTION TABLE ERROR IN LINE" + RightAligned(vector, 3) +
                            " PIN =" + std::string(name.begin(), name.end()) +
                            " EXPECTED " + expected + " ACTUAL " + actual + kLineEnd);
    const int position = sim.columnPosition[k];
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
  sim.outputLevels.fill(' ');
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

  // The equations are read once, with the polarities of the table
  // header; every vector is evaluated from them.
  PreparedEvaluation prepared = PrepareEvaluation(design, header.outputCount, sim.simPolarity);
  Cursor cursor{0, static_cast<int16_t>(firstDashedLine + 1)};
  for (int vector = 1; vector <= vectorCount; ++vector) {
    ReadVector(store, sim, cursor);
    if (!CheckVector(sim, vector, channels)) return;
    EvaluatePrepared(prepared, sim.inputLevels, sim.outputLevels, channels);
    if (channels.ReportToFile()) channels.console.Write(".");

    std::string rowCopy(kRowWidth, ' ');
    const std::string stored = StoredLine(store, cursor.line);
    std::copy_n(stored.begin(), std::min<std::size_t>(stored.size(), kRowWidth),
                rowCopy.begin());
    CompareVector(header, sim, vector, rowCopy, channels);
    WriteRowCopy(rowCopy, channels);

    // The next vector starts on the line after this one's last symbol;
    // past the stored text the cursor rests there.
    const int next = std::min<int>(cursor.line + 1, store.lineCount + 1);
    cursor = Cursor{0, static_cast<int16_t>(next)};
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
