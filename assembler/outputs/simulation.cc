// The S operation: the design's function table checked against its
// equations, reported from the table as read and evaluated
// (function_table.h): the header lines, then for every vector the
// differences between the expected and the computed levels and the copy
// of its line with each difference marked, then the verdict; a bad symbol
// ends the report after the vectors before it.
#include "assembler/outputs/simulation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assembler/design/number_text.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/language/scanner.h"
#include "assembler/outputs/function_table.h"

namespace korvex {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kRowWidth = 80;

// Reports each output column of the vector whose expected level differs
// from the computed one and marks it with '?' in the row copy. Exactly
// the columns whose pin is an output pin are compared, wherever they
// stand in the header. Returns the number of differences.
int CompareVector(const DesignHeader& header, const FunctionTable& table,
                  const FunctionTableVector& vector, std::string& rowCopy,
                  Channels& channels) {
  int differences = 0;
  for (int k = 1; k <= table.columnCount; ++k) {
    if (!Differs(table, vector, k)) continue;
    const int pin = table.columnPin[k];
    const int output = pin - kLevelCount;
    const char expected = vector.expected[output];
    const char actual = vector.computed[output];
    ++differences;
    const Name& name = header.pinNames[pin];
    channels.Report().Write("\nFUNCTION TABLE ERROR IN LINE" + RightAligned(vector.number, 3) +
                            " PIN =" + std::string(name.begin(), name.end()) +
                            " EXPECTED " + expected + " ACTUAL " + actual + kLineEnd);
    const int position = vector.symbolColumn[k];
    if (position >= 1 && position <= kRowWidth) rowCopy[position - 1] = '?';
  }
  return differences;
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
  const FunctionTable table = ReadFunctionTable(design);
  if (table.stop == TableStop::kNoTable) {
    channels.console.Write(
        "\nFUNCTION TABLE MUST BE SUPPLIED IN ORDER TO PERFORM SIMULATION\r\n\r\n");
    return;
  }
  if (channels.ReportToFile()) channels.console.Write("\nSIMULATING \r\n\r\n");
  if (table.stop == TableStop::kUnmatchedPin) {
    channels.console.Write(UnmatchedNameMessage(table.unmatchedName));
    return;
  }
  if (table.stop == TableStop::kTooManyPins) {
    channels.console.Write("\n*** TOO MANY PIN NAMES IN FUNCTION TABLE PIN LIST ***\r\n\r\n");
    return;
  }

  for (const std::string& line : table.headerLines) channels.Report().Write(line + kLineEnd);
  // At most 250 vectors of 24 columns: the count fits its 16 bits.
  int16_t errorCount = 0;
  bool anyError = false;
  for (const FunctionTableVector& vector : table.vectors) {
    WriteEvaluationConsole(table.equations, vector.inputs, channels);
    if (channels.ReportToFile()) channels.console.Write(".");
    std::string rowCopy(kRowWidth, ' ');
    std::copy_n(vector.text.begin(), std::min<std::size_t>(vector.text.size(), kRowWidth),
                rowCopy.begin());
    const int differences = CompareVector(design.header, table, vector, rowCopy, channels);
    anyError = anyError || differences > 0;
    errorCount = static_cast<int16_t>(errorCount + differences);
    WriteRowCopy(rowCopy, channels);
  }
  if (table.stop == TableStop::kBadSymbol) {
    channels.console.Write(std::string("\nERROR SYMBOL ***") + table.refusedSymbol +
                           "*** IN LINE " +
                           RightAligned(static_cast<int>(table.vectors.size()) + 1, 3) +
                           " OF FUNCTION TABLE" + kLineEnd);
    return;
  }

  channels.Report().Write(table.closingLine + kLineEnd);
  if (anyError) {
    channels.Report().Write("\nERRORS IN FUNCTION TABLE = " + RightAligned(errorCount, 4) +
                            kLineEnd);
  } else {
    channels.Report().Write("\nPASS SIMULATION\r\n");
  }
}

}  // namespace korvex
