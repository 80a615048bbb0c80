// The S-record writer.
#include "assembler/outputs/s_records.h"

#include <string>

#include "assembler/design/number_text.h"
#include "assembler/engine/device_image.h"
#include "assembler/outputs/hdl_names.h"

namespace korvex {
namespace {

constexpr int kRecordBytes = 16;

// One record: its type digit, the byte count (address, data and check
// sum), the 16-bit address, the data, and the check sum, which is the
// ones' complement of the low byte of the sum of all bytes before it.
std::string Record(char type, int address, std::string_view data) {
  const int count = 2 + static_cast<int>(data.size()) + 1;
  int sum = count + address / 256 + address % 256;
  std::string line = std::string("S") + type;
  AppendHexDigits(line, count, 2);
  AppendHexDigits(line, address, 4);
  for (unsigned char byte : data) {
    AppendHexDigits(line, byte, 2);
    sum += byte;
  }
  AppendHexDigits(line, 0xFF - sum % 256, 2);
  return line + "\r\n";
}

}  // namespace

void WriteSRecords(const Design& design, std::string_view designFile, platform::Sink& out) {
  const DeviceImage image = ComputeDesignImage(design);
  std::string_view name = designFile.substr(designFile.rfind('/') + 1);
  name = name.substr(0, kSRecordNameLength);

  std::string text;
  text.reserve(128 + 44 * static_cast<size_t>(image.addressCount / kRecordBytes));
  text += Record('0', 0, CommentText(name));
  int records = 0;
  for (int first = 0; first < image.addressCount; first += kRecordBytes, ++records) {
    std::string data(kRecordBytes, '\0');
    for (int i = 0; i < kRecordBytes; ++i) {
      data[static_cast<size_t>(i)] = static_cast<char>(image.words[first + i] & 0xFF);
    }
    text += Record('1', first, data);
  }
  text += Record('5', records, "");
  text += Record('9', 0, "");
  out.Write(text);
}

}  // namespace korvex
