// The truth-table listings T, B and A.
#include "assembler/outputs/truth_table.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assembler/design/number_text.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/outputs/address_digits.h"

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

// The levels of a data word: level k is 'H' when bit k - 1 is 1.
void WordToLevels(int word, Levels& levels) {
  for (int k = 1; k <= kLevelCount; ++k) levels[k] = (word >> (k - 1)) & 1 ? 'H' : 'L';
}

// Puts the address right-aligned into columns 1 to 4 of line.
void PutAddress(std::string& line, int address) {
  for (int column = 3; column >= 0; --column) {
    line[column] = static_cast<char>('0' + address % 10);
    address /= 10;
    if (address == 0) break;
  }
}

std::string HeaderLine(int inputs, int outputs, Listing listing) {
  if (listing == Listing::kHexTable) return " ADD      HEX ADDRESS      HEX DATA";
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

// A T or B line with its line end: the address, then each level under
// its label. line is reused from address to address.
void LevelLine(std::string& line, int address, int inputs, int outputs,
               const Levels& inputLevels, const Levels& outputLevels) {
  line.assign(6 + 3 * (inputs + outputs), ' ');
  PutAddress(line, address);
  for (int i = 1; i <= inputs; ++i) line[3 * i + 5 - 1] = inputLevels[i];
  for (int j = 1; j <= outputs; ++j) line[3 * inputs + 3 * j + 6 - 1] = outputLevels[j];
  line += kLineEnd;
}

// An A line with its line end: the address in decimal (columns 1 to 4),
// ten blanks, the address in three hexadecimal digits, twelve blanks, the
// data word in four (its bits above the output count are 0).
void HexLine(std::string& line, int address, int inputs, const Levels& inputLevels,
             int word) {
  std::array<char, 5> addressDigits{};
  LevelsToHex(inputs, inputLevels, addressDigits);
  line.assign(33, ' ');
  PutAddress(line, address);
  line[14] = addressDigits[3];
  line[15] = addressDigits[2];
  line[16] = addressDigits[1];
  PutHexDigits(line, 29, word, 4);
  line += kLineEnd;
}

}  // namespace

void ListTruthTable(const Design& design, const DesignImage& image, Listing listing,
                    Channels& channels) {
  const DesignHeader& header = design.header;
  const bool brief = listing == Listing::kBriefTable;
  const int inputs = std::clamp<int>(brief ? header.inputsListed : header.inputCount, 0,
                                     kLevelCount);
  const int outputs = std::clamp<int>(brief ? header.outputsListed : header.outputCount, 0,
                                      kLevelCount);
  const int addressCount = 1 << inputs;
  platform::Sink& report = channels.Report();

  if (channels.ReportToFile()) {
    channels.console.Write("\nGENERATING TRUTH TABLE \r\n\r\n");
  }
  EchoHeaderLines(design.store, header, report);

  const bool hex = listing == Listing::kHexTable;
  const int ruleWidth = hex ? 36 : 8 + 3 * (inputs + outputs);
  const std::string rule = std::string(ruleWidth, '-') + kLineEnd;
  // The brief table's addresses are the first of the image (the inputs
  // that the list leaves out 'L'), its words the image's bits of the
  // outputs listed.
  const int wordMask = (1 << outputs) - 1;
  report.Write(HeaderLine(inputs, outputs, listing) + kLineEnd);
  report.Write(rule);

  Levels inputLevels;
  inputLevels.fill('L');
  Levels outputLevels;
  uint16_t checkSum = 0;  // modulo 65536
  std::string line;
  for (int address = 0; address < addressCount; ++address) {
    WriteEvaluationConsole(image.equations, inputLevels, channels);
    const int word = image.device.words[address] & wordMask;
    checkSum = static_cast<uint16_t>(checkSum + word);
    if (hex) {
      HexLine(line, address, inputs, inputLevels, word);
    } else {
      WordToLevels(word, outputLevels);
      LevelLine(line, address, inputs, outputs, inputLevels, outputLevels);
    }
    report.Write(line);
    NextAddress(inputLevels);
  }

  report.Write(rule);
  std::array<char, 6> sumDigits{};
  NumberToHex5(checkSum, sumDigits);
  std::string sumLine = brief ? "\nPARTIAL HEX CHECK SUM = " : "\nHEX CHECK SUM = ";
  sumLine.append(sumDigits.begin() + 1, sumDigits.end());
  report.Write(sumLine + kLineEnd);
}

}  // namespace korvex
