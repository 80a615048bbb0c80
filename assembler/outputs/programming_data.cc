// The programming formats Intel HEX (I) and ASCII hexadecimal (H).
#include "assembler/outputs/programming_data.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assembler/design/number_text.h"
#include "assembler/engine/device_image.h"
#include "assembler/engine/prepared_equations.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/outputs/address_digits.h"

namespace korvex {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kRecordBytes = 16;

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
  const PreparedEquations prepared = PrepareEquations(design, outputs, header.pinPolarity);
  const DeviceImage image = ComputeDeviceImage(prepared, inputs);
  if (!intelHex) report.Write(std::string("\x02\x01") + kLineEnd);

  // The input levels of the address, for what each evaluation writes to
  // the console.
  Levels inputLevels;
  inputLevels.fill('L');
  for (int record = 0; record < addressCount; record += kRecordBytes) {
    uint16_t recordSum = 0;
    std::string data;  // the 16 bytes as digit pairs, high digit first
    std::string line;  // the H data line
    for (int i = 0; i < kRecordBytes; ++i) {
      WriteEvaluationConsole(prepared, inputLevels, channels);
      if (channels.ReportToFile()) channels.console.Write(".");
      // Outputs above the part's count are 0 in the image, and outputs
      // above 8 are not in the byte.
      const int byte = image.words[record + i] & 0xFF;
      AppendHexDigits(data, byte, 2);
      AppendHexDigits(line, byte, 2);
      line += ' ';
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
                   data + HexDigits(checkByte, 2) + kLineEnd);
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
