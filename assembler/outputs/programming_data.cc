// The programming formats Intel HEX (I) and ASCII hexadecimal (H).
#include "assembler/outputs/programming_data.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assembler/engine/arithmetic.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/outputs/address_digits.h"

namespace korvex {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kRecordBytes = 16;

std::string ByteDigits(int byte) {
  return {HexDigit(byte / 16), HexDigit(byte % 16)};
}

}  // namespace

void WriteProgrammingData(const Design& design, ProgrammingFormat format, Channels& channels) {
  const DesignHeader& header = design.header;
  const int inputs = std::clamp<int>(header.inputCount, 0, kLevelCount);
  const int outputs = std::clamp<int>(header.outputCount, 0, kLevelCount);
  const int addressCount = 1 << inputs;
  const bool intelHex = format == ProgrammingFormat::kIntelHex;
  platform::Sink& report = channels.Report();

  if (channels.ReportToFile()) {
    channels.console.Write("\nGENERATING PROGRAMMING FORMAT\r\n\r\n");
  }
  uint16_t totalSum = 0;  // modulo 65536
  // The equations are read once; every address is evaluated from them.
  PreparedEvaluation prepared = PrepareEvaluation(design, outputs, header.pinPolarity);
  if (!intelHex) report.Write(std::string("\x02\x01") + kLineEnd);

  Levels inputLevels;
  inputLevels.fill('L');
  Levels outputLevels;
  outputLevels.fill('L');
  for (int record = 0; record < addressCount; record += kRecordBytes) {
    uint16_t recordSum = 0;
    std::string data;  // the 16 bytes as digit pairs, high digit first
    std::string line;  // the H data line
    for (int i = 0; i < kRecordBytes; ++i) {
      EvaluatePrepared(prepared, inputLevels, outputLevels, channels);
      // Outputs above the part's count are 0 in the data byte.
      for (int k = outputs + 1; k <= kLevelCount; ++k) outputLevels[k] = 'L';
      if (channels.ReportToFile()) channels.console.Write(".");
      std::array<char, 5> digits{};
      LevelsToHex(8, outputLevels, digits);
      data += {digits[2], digits[1]};
      line += {digits[2], digits[1], ' '};
      const int byte = BitsToNumber(outputs, outputLevels, false) & 0xFF;
      recordSum = static_cast<uint16_t>(recordSum + byte);
      totalSum = static_cast<uint16_t>(totalSum + byte);
      NextAddress(inputLevels);
    }
    // The check byte makes the byte sum of the whole record, itself
    // included, divisible by 256.
    recordSum = static_cast<uint16_t>(recordSum + record / 256 + record % 256 + kRecordBytes);
    recordSum %= 256;
    const int checkByte = (256 - recordSum) % 256;

    if (intelHex) {
      std::array<char, 6> address{};
      NumberToHex5(record, address);
      report.Write(":10" + std::string(address.begin() + 2, address.end()) + "00" +
                   data + ByteDigits(checkByte) + kLineEnd);
    } else {
      report.Write(line + "." + kLineEnd);
    }
  }

  if (intelHex) {
    report.Write(std::string(":00000001FF") + kLineEnd);
  } else {
    report.Write(std::string("\x03") + kLineEnd);
    std::array<char, 6> sum{};
    NumberToHex5(totalSum, sum);
    report.Write(std::string(sum.begin() + 1, sum.end()) + kLineEnd);
  }
}

}  // namespace korvex
