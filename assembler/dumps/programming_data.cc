// The programming formats Intel HEX (I) and ASCII hexadecimal (H).
#include "assembler/dumps/programming_data.h"

#include <array>
#include <cstdint>
#include <string>

#include "assembler/dumps/ascii_hex.h"
#include "assembler/dumps/intel_hex.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/outputs/address_digits.h"

namespace korvex::dumps {
namespace {

constexpr int kRecordBytes = 16;

}  // namespace

void WriteProgrammingData(const DesignImage& designImage, ProgrammingFormat format,
                          Channels& channels) {
  const int addressCount = designImage.device.addressCount;
  const bool intelHex = format == ProgrammingFormat::kIntelHex;
  platform::Sink& report = channels.Report();

  if (channels.ReportToFile()) {
    channels.console.Write("\nGENERATING PROGRAMMING FORMAT\r\n\r\n");
  }
  uint16_t totalSum = 0;  // modulo 65536
  const PreparedEquations& prepared = designImage.equations;
  const DeviceImage& image = designImage.device;
  if (!intelHex) report.Write(AsciiHexStartLine());

  // The input levels of the address, for what each evaluation writes to
  // the console.
  Levels inputLevels;
  inputLevels.fill('L');
  for (int record = 0; record < addressCount; record += kRecordBytes) {
    // What the evaluations of the record's addresses write to the console
    // comes before the record.
    for (int i = 0; i < kRecordBytes; ++i) {
      WriteEvaluationConsole(prepared, inputLevels, channels);
      if (channels.ReportToFile()) channels.console.Write(".");
      // Outputs above the part's count are 0 in the image, and outputs
      // above 8 are not in the byte.
      totalSum = static_cast<uint16_t>(totalSum + (image.words[record + i] & 0xFF));
      NextAddress(inputLevels);
    }
    report.Write(intelHex ? IntelHexDataRecord(image, record, kRecordBytes)
                          : AsciiHexDataLine(image, record, kRecordBytes));
  }
  report.Write(intelHex ? IntelHexEndRecord() : AsciiHexEndLines(totalSum));
}

}  // namespace korvex::dumps
