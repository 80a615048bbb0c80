// The truth-table listings T, B and A.
#include "assembler/outputs/truth_table.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assembler/engine/arithmetic.h"
#include "assembler/engine/prepared_evaluation.h"

namespace korvex {
namespace {

constexpr char kLineEnd[] = "\r\n";

// Design line 3 and the pin-list lines from line 5 up to the line before
// the equations, each as stored: its text and the separator blank.
void EchoHeaderLines(const DesignStore& store, const DesignHeader& header,
                     platform::Sink& report) {
  auto echo = [&](int line) {
    if (line < 1 || line > store.lineCount || line > kMaxLines) return;
    std::string text;
    for (int column = 1; column <= store.lineLength[line]; ++column) {
      const int position = store.lineOffset[line] + column;
      if (position < 1 || position > kMaxChars) break;
      text += store.text[position];
    }
    report.Write(text + kLineEnd);
  };
  echo(3);
  for (int line = 5; line < header.equationStartLine; ++line) echo(line);
}

// The address right-aligned in 4 columns.
std::string AddressField(int address) {
  std::string field = std::to_string(address);
  if (field.size() < 4) field.insert(0, 4 - field.size(), ' ');
  return field;
}

std::string HeaderLine(int inputs, int outputs, char letter) {
  if (letter == 'A') return " ADD      HEX ADDRESS      HEX DATA";
  // Columns from 1: input i labelled in 3i+5, output j in 3n+3j+6.
  std::string line(7 + 3 * (inputs + outputs), ' ');
  line.replace(0, 4, " ADD");
  for (int i = 1; i <= inputs; ++i) {
    line[3 * i + 5 - 1] = 'A';
    line[3 * i + 6 - 1] = LabelDigit(i - 1);
  }
  for (int j = 1; j <= outputs; ++j) {
    line[3 * inputs + 3 * j + 6 - 1] = 'O';
    line[3 * inputs + 3 * j + 7 - 1] = LabelDigit(j);
  }
  return line;
}

// A T or B line: the address, then each level under its label.
std::string LevelLine(int address, int inputs, int outputs,
                      const Levels& inputLevels, const Levels& outputLevels) {
  std::string line(6 + 3 * (inputs + outputs), ' ');
  line.replace(0, 4, AddressField(address));
  for (int i = 1; i <= inputs; ++i) line[3 * i + 5 - 1] = inputLevels[i];
  for (int j = 1; j <= outputs; ++j) line[3 * inputs + 3 * j + 6 - 1] = outputLevels[j];
  return line;
}

// An A line: the address in decimal, in three hexadecimal digits, and the
// data word in four.
std::string HexLine(int address, int inputs, int outputs,
                    const Levels& inputLevels, const Levels& outputLevels) {
  std::array<char, 5> addressDigits{};
  std::array<char, 5> dataDigits{};
  LevelsToHex(inputs, inputLevels, addressDigits);
  LevelsToHex(outputs, outputLevels, dataDigits);
  std::string line = AddressField(address);
  line += std::string(10, ' ');
  line += {addressDigits[3], addressDigits[2], addressDigits[1]};
  line += std::string(12, ' ');
  line += {dataDigits[4], dataDigits[3], dataDigits[2], dataDigits[1]};
  return line;
}

}  // namespace

void ListTruthTable(const DesignStore& store, const DesignHeader& header,
                    int inputCount, int outputCount, Levels& inputLevels,
                    Levels& outputLevels, NameTable& symbolBuffer,
                    ScanFlags& flags, Channels& channels, char letter) {
  const int inputs = std::clamp(inputCount, 0, kLevelCount);
  const int outputs = std::clamp(outputCount, 0, kLevelCount);
  const int addressCount = 1 << inputs;
  platform::Sink& report = channels.Report();

  if (channels.ReportToFile()) {
    channels.console.Write("\nGENERATING TRUTH TABLE \r\n\r\n");
  }
  EchoHeaderLines(store, header, report);

  const int ruleWidth = letter == 'A' ? 36 : 8 + 3 * (inputs + outputs);
  const std::string rule = std::string(ruleWidth, '-') + kLineEnd;
  // The equations are read once; every address is evaluated from them.
  PreparedEvaluation prepared = PrepareEvaluation(store, header, outputs, header.pinPolarity);
  report.Write(HeaderLine(inputs, outputs, letter) + kLineEnd);
  report.Write(rule);

  uint16_t checkSum = 0;  // modulo 65536
  for (int address = 0; address < addressCount; ++address) {
    EvaluatePrepared(prepared, inputLevels, outputLevels, symbolBuffer, flags, channels);
    const int word = BitsToNumber(outputs, outputLevels, false);
    checkSum = static_cast<uint16_t>(checkSum + word);
    const std::string line =
        letter == 'A' ? HexLine(address, inputs, outputs, inputLevels, outputLevels)
                      : LevelLine(address, inputs, outputs, inputLevels, outputLevels);
    report.Write(line + kLineEnd);
    NextAddress(inputLevels);
  }

  report.Write(rule);
  std::array<char, 6> sumDigits{};
  NumberToHex5(checkSum, sumDigits);
  std::string sumLine = letter == 'B' ? "\nPARTIAL HEX CHECK SUM = " : "\nHEX CHECK SUM = ";
  sumLine.append(sumDigits.begin() + 1, sumDigits.end());
  report.Write(sumLine + kLineEnd);
}

}  // namespace korvex
