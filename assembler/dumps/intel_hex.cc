// The Intel HEX writer and reader.
#include "assembler/dumps/intel_hex.h"

#include <string>
#include <vector>

#include "assembler/design/number_text.h"
#include "assembler/dumps/dump_text.h"
#include "assembler/dumps/record_image.h"

namespace korvex::dumps {
namespace {

// Builds Intel HEX records from a device image and reads such records back into one. The reader
// takes a line through fixed steps: trim, decode the digit pairs, check the length and then the
// check sum, and only then act on the type. Data bytes go to a RecordImage at the base plus the
// record's offset, and FinishRecordImage judges coverage once the end record has been seen.
constexpr int kData = 0x00, kEnd = 0x01, kSegment = 0x02, kSegmentStart = 0x03,
              kLinear = 0x04, kLinearStart = 0x05;

}  // namespace

std::string IntelHexDataRecord(const DeviceImage& image, int first, int count) {
  std::string line = ":";
  AppendHexDigits(line, count, 2);
  AppendHexDigits(line, first, 4);
  line += "00";
  // The two address bytes are added separately, as the record holds them; type 00 adds nothing.
  int sum = count + first / 256 + first % 256;
  for (int i = 0; i < count; ++i) {
    const int byte = image.words[first + i] & 0xFF;
    AppendHexDigits(line, byte, 2);
    sum += byte;
  }
  AppendHexDigits(line, (256 - sum % 256) % 256, 2);
  return line + "\r\n";
}

std::string IntelHexEndRecord() { return ":00000001FF\r\n"; }

DumpReading ReadIntelHexDump(std::string_view dump, int addressCount) {
  RecordImage image(addressCount);
  long base = 0;  // from the extended address records
  int lastRecordLine = 0;
  bool ended = false;

  std::vector<int> bytes;
  for (const DumpLine& line : SplitDumpLines(dump)) {
    const std::string_view text = TrimDumpLine(line.text);
    if (text.empty()) continue;
    if (text[0] != ':') {
      return DumpRefused("not an Intel HEX record (a record begins with ':')", line.number);
    }
    // The index counts from after the ':', so 2 is added to number columns from 1 with the ':'
    // included.
    if (const auto bad = ReadHexPairs(text.substr(1), bytes)) {
      return DumpRefused("not an Intel HEX record (column " + std::to_string(*bad + 2) +
                             " is not a pair of hexadecimal digits)",
                         line.number);
    }
    // The 5 bytes around the data are the length, two address bytes, the type and the check byte.
    // This test comes first because the indexing below relies on it.
    if (bytes.size() < 5 || bytes.size() != static_cast<size_t>(bytes[0]) + 5) {
      return DumpRefused("not an Intel HEX record (" + std::to_string(bytes.size()) +
                             " bytes where the length field asks for " +
                             std::to_string(bytes.empty() ? 5 : bytes[0] + 5) + ")",
                         line.number);
    }
    int sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    // The outer modulo turns 256 into 0 when the sum is already a multiple of 256. For the end
    // record the sum is 1, which needs 255, or FF.
    const int needed = (256 - sum % 256) % 256;
    if (bytes.back() != needed) {
      return DumpRefused("bad check sum: the record ends in " + HexDigits(bytes.back(), 2) +
                             ", its bytes need " + HexDigits(needed, 2),
                         line.number);
    }
    lastRecordLine = line.number;
    const int length = bytes[0];
    const long offset = bytes[1] * 256 + bytes[2];
    const int type = bytes[3];
    if (type == kEnd) {
      ended = true;
      break;
    }
    if (type == kSegment || type == kLinear) {
      if (length != 2) {
        return DumpRefused("an extended address record holds 2 bytes, this one " +
                               std::to_string(length),
                           line.number);
      }
      const long value = bytes[4] * 256 + bytes[5];
      // Segment 1000 and linear 0001 both give base 10000 in hexadecimal. The base holds until the
      // next such record.
      base = type == kSegment ? value * 16 : value << 16;
      continue;
    }
    if (type == kSegmentStart || type == kLinearStart) continue;
    if (type != kData) {
      return DumpRefused("record type " + HexDigits(type, 2) + " is no Intel HEX record type",
                         line.number);
    }
    const std::vector<int> data(bytes.begin() + 4, bytes.end() - 1);
    if (auto refused = PlaceRecord(image, base + offset, data, line.number)) return *refused;
  }

  if (!ended) {
    return DumpRefused(lastRecordLine == 0
                           ? std::string("no Intel HEX record and no end record (:00000001FF)")
                           : "no end record (:00000001FF) after the last record, on line " +
                                 std::to_string(lastRecordLine));
  }
  return FinishRecordImage(image);
}

}  // namespace korvex::dumps
