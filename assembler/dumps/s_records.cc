// The S-record writer and reader.
#include "assembler/dumps/s_records.h"

#include <array>
#include <string>
#include <vector>

#include "assembler/design/number_text.h"
#include "assembler/dumps/dump_text.h"
#include "assembler/dumps/record_image.h"
#include "assembler/engine/design_image.h"
#include "assembler/outputs/hdl_names.h"

namespace korvex::dumps {
namespace {

// Turns a device image into S-record text and reads such text back into an image. Writing formats
// each record through one helper, gathers the lines in a string and hands them to the sink in a
// single write. Reading goes line by line: type, digits, length and check sum are tested before a
// record's address is used, and data bytes then go into a RecordImage, which becomes the result
// once the dump has ended properly. The first failed test returns its refusal at once.
constexpr int kRecordBytes = 16;

// One record: its type digit, the byte count (address, data and check
// sum), the 16-bit address, the data, and the check sum, which is the
// ones' complement of the low byte of the sum of all bytes before it.
std::string Record(char type, int address, std::string_view data) {
  const int count = 2 + static_cast<int>(data.size()) + 1;
  // Both address bytes enter the sum, high and low. For the end record, count 3 and address 0 give
  // sum 3, and 0xFF - 3 is the closing FC of S9030000FC.
  int sum = count + address / 256 + address % 256;
  std::string line = std::string("S") + type;
  AppendHexDigits(line, count, 2);
  AppendHexDigits(line, address, 4);
  // Read as unsigned char, so that a byte of 0x80 or more adds 128 to 255 to the sum instead of a
  // negative number where char is signed.
  for (unsigned char byte : data) {
    AppendHexDigits(line, byte, 2);
    sum += byte;
  }
  AppendHexDigits(line, 0xFF - sum % 256, 2);
  return line + "\r\n";
}

// The bytes of the address field of each record type S0 to S9; 0 for the
// reserved S4.
constexpr std::array<int, 10> kAddressBytes = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

bool DataType(int type) { return type >= 1 && type <= 3; }
bool CountType(int type) { return type == 5 || type == 6; }
bool EndType(int type) { return type >= 7; }

}  // namespace

void WriteSRecords(const DesignImage& designImage, std::string_view designFile, platform::Sink& out) {
  const DeviceImage& image = designImage.device;
  // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  std::string_view name = designFile.substr(designFile.rfind('/') + 1);
  name = name.substr(0, kSRecordNameLength);

  std::string text;
  // A full data record takes 44 characters: 2 for S1, 2 for the count, 4 for the address, 32 for
  // the data, 2 for the check sum and CR LF.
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

DumpReading ReadSRecordDump(std::string_view dump, int addressCount) {
  RecordImage image(addressCount);
  int lastRecordLine = 0;
  long dataRecords = 0;
  bool ended = false;
  bool lastCounted = false;  // the last record read was a count record

  std::vector<int> bytes;
  for (const DumpLine& line : SplitDumpLines(dump)) {
    const std::string_view text = TrimDumpLine(line.text);
    if (text.empty()) continue;
    if (text.size() < 2 || text[0] != 'S' || text[1] < '0' || text[1] > '9') {
      return DumpRefused("not an S-record (a record begins with 'S' and the digit of its type)",
                         line.number);
    }
    const int type = text[1] - '0';
    if (type == 4) return DumpRefused("record type S4 is no S-record type", line.number);
    if (const auto bad = ReadHexPairs(text.substr(2), bytes)) {
      // The index counts from 0 after the two type characters; adding 3 makes it a column counted
      // from 1 in the trimmed text.
      return DumpRefused("not an S-record (column " + std::to_string(*bad + 3) +
                             " is not a pair of hexadecimal digits)",
                         line.number);
    }
    const int addressBytes = kAddressBytes.at(static_cast<size_t>(type));
    const size_t least = static_cast<size_t>(addressBytes) + 2;
    // The count field leaves itself out, hence the + 1: a count of 0x13 asks for 20 bytes. The
    // empty test comes first because bytes[0] needs a byte.
    if (bytes.empty() || bytes.size() != static_cast<size_t>(bytes[0]) + 1) {
      return DumpRefused("not an S-record (" + std::to_string(bytes.size()) +
                             " bytes where the count field asks for " +
                             std::to_string(bytes.empty() ? least : bytes[0] + 1) + ")",
                         line.number);
    }
    // A record can match its own count and still be too short; past this test the address loop and
    // the data range below stay within bytes.
    if (bytes.size() < least) {
      return DumpRefused("not an S-record (" + std::to_string(bytes.size()) + " bytes where an S" +
                             std::to_string(type) + " record has at least " +
                             std::to_string(least) + ")",
                         line.number);
    }
    int sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    const int needed = 0xFF - sum % 256;
    if (bytes.back() != needed) {
      return DumpRefused("bad check sum: the record ends in " + HexDigits(bytes.back(), 2) +
                             ", its bytes need " + HexDigits(needed, 2),
                         line.number);
    }
    lastRecordLine = line.number;
    long address = 0;
    for (int i = 1; i <= addressBytes; ++i) address = address * 256 + bytes[i];
    if (EndType(type)) {
      ended = true;
      break;
    }
    // Set anew by each later record that is not an end record, so data after a count record again
    // needs a count or end record behind it.
    lastCounted = CountType(type);
    if (lastCounted) {
      if (address != dataRecords) {
        return DumpRefused("the count record gives " + std::to_string(address) +
                               " data records, the dump has " + std::to_string(dataRecords) +
                               " before it",
                           line.number);
      }
      continue;
    }
    if (!DataType(type)) continue;  // the header record
    ++dataRecords;
    const std::vector<int> data(bytes.begin() + 1 + addressBytes, bytes.end() - 1);
    if (auto refused = PlaceRecord(image, address, data, line.number)) return *refused;
  }

  // srec_cat writes no end record for an image without a start address:
  // its count record, which the data records before it have matched,
  // ends the dump as well.
  if (!ended && !lastCounted) {
    return DumpRefused(lastRecordLine == 0
                           ? std::string("no S-record and no end record (S9030000FC)")
                           : "no end record (S9, S8 or S7) nor count record (S5, S6) after the "
                             "last record, on line " +
                                 std::to_string(lastRecordLine));
  }
  return FinishRecordImage(image);
}

}  // namespace korvex::dumps
