// The Intel HEX reader.
#include "assembler/readback/intel_hex_dump.h"

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/readback/dump_text.h"

namespace korvex::readback {
namespace {

// Turns Intel HEX text into a complete image of the part, refusing at the first fault met. A
// record has its digits, length and check sum verified before its type is looked at. Extended
// address records set a base that later data records add to their own offset. Data bytes go into
// the image while a parallel table notes the line that gave each one. Gaps are looked for only
// after an end record, so an image that is returned has had every address given by some record.
constexpr int kData = 0x00, kEnd = 0x01, kSegment = 0x02, kSegmentStart = 0x03,
              kLinear = 0x04, kLinearStart = 0x05;

std::string ByteText(int byte) { return HexAddress(byte).substr(2); }

}  // namespace

DumpReading ReadIntelHexDump(std::string_view dump, int addressCount) {
  std::vector<uint8_t> image(addressCount, 0);
  // 0 stands for "not given yet", which tells a missing byte from a given 00; this relies on line
  // numbers starting at 1.
  std::vector<int> givenOn(addressCount, 0);  // the line that gave each address
  long base = 0;  // from the extended address records
  int lastRecordLine = 0;
  bool ended = false;

  for (const DumpLine& line : SplitDumpLines(dump)) {
    const std::string_view text = TrimDumpLine(line.text);
    if (text.empty()) continue;
    if (text[0] != ':') {
      return DumpRefused("not an Intel HEX record (a record begins with ':')", line.number);
    }
    std::vector<int> bytes;
    for (size_t i = 1; i < text.size(); i += 2) {
      const int high = HexValue(text[i]);
      // An odd digit at the end of the line has no partner and is refused through the -1.
      const int low = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
      if (high < 0 || low < 0) {
        return DumpRefused("not an Intel HEX record (column " + std::to_string(i + 1) +
                               " is not a pair of hexadecimal digits)",
                           line.number);
      }
      bytes.push_back(high * 16 + low);
    }
    // The five bytes besides the data are the length, two of address, the type and the check sum.
    // Testing for fewer than 5 first also keeps bytes[0] from being read when a line is only ':'.
    if (bytes.size() < 5 || bytes.size() != static_cast<size_t>(bytes[0]) + 5) {
      return DumpRefused("not an Intel HEX record (" + std::to_string(bytes.size()) +
                             " bytes where the length field asks for " +
                             std::to_string(bytes.empty() ? 5 : bytes[0] + 5) + ")",
                         line.number);
    }
    int sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    // The outer % 256 turns 256 into 0 when the sum is already a multiple of 256. For the end
    // record 00 00 00 01 the sum is 1, so FF is needed.
    const int needed = (256 - sum % 256) % 256;
    if (bytes.back() != needed) {
      return DumpRefused("bad check sum: the record ends in " + ByteText(bytes.back()) +
                             ", its bytes need " + ByteText(needed),
                         line.number);
    }
    lastRecordLine = line.number;
    const int length = bytes[0];
    const long offset = bytes[1] * 256 + bytes[2];
    const int type = bytes[3];
    if (type == kEnd) {
      ended = true;
      // Lines after the end record are not looked at, whatever they hold.
      break;
    }
    if (type == kSegment || type == kLinear) {
      if (length != 2) {
        return DumpRefused("an extended address record holds 2 bytes, this one " +
                               std::to_string(length),
                           line.number);
      }
      const long value = bytes[4] * 256 + bytes[5];
      // The new base replaces the old one rather than adding to it: a value of 1 gives 16 in a
      // segment record and 65536 in a linear one.
      base = type == kSegment ? value * 16 : value << 16;
      continue;
    }
    // Start address records hold no image bytes; they are passed over once their length and check
    // sum hold.
    if (type == kSegmentStart || type == kLinearStart) continue;
    if (type != kData) {
      return DumpRefused("record type " + ByteText(type) + " is no Intel HEX record type",
                         line.number);
    }
    const long first = base + offset;
    const long last = first + length - 1;
    // The range is tested as a whole before any byte is stored. A record of length 0 stores
    // nothing, so its address is not tested.
    if (length > 0 && last >= addressCount) {
      return DumpRefused("the record gives addresses " + HexAddress(first) + " to " +
                             HexAddress(last) + ", outside the part's " +
                             std::to_string(addressCount) + " addresses (0000 to " +
                             HexAddress(addressCount - 1) + ")",
                         line.number);
    }
    for (int i = 0; i < length; ++i) {
      const long address = first + i;
      const int value = bytes[4 + i];
      // Giving an address twice is accepted when both values agree; the later line is then the one
      // remembered.
      if (givenOn[address] != 0 && image[address] != value) {
        return DumpRefused("address " + HexAddress(address) + " is given " + ByteText(value) +
                               " here and " + ByteText(image[address]) + " on line " +
                               std::to_string(givenOn[address]),
                           line.number);
      }
      image[address] = static_cast<uint8_t>(value);
      givenOn[address] = line.number;
    }
  }

  if (!ended) {
    return DumpRefused(lastRecordLine == 0
                           ? std::string("no Intel HEX record and no end record (:00000001FF)")
                           : "no end record (:00000001FF) after the last record, on line " +
                                 std::to_string(lastRecordLine));
  }
  for (long address = 0; address < addressCount; ++address) {
    // Only the first gap is reported: if 4 to 7 are missing, end stops at 7 and the text reads
    // "addresses 0004 to 0007".
    if (givenOn[address] != 0) continue;
    long end = address;
    while (end + 1 < addressCount && givenOn[end + 1] == 0) ++end;
    return DumpRefused("no record gives address" +
                       (end == address ? " " + HexAddress(address)
                                       : "es " + HexAddress(address) + " to " + HexAddress(end)) +
                       " (the first gap; the part has " + std::to_string(addressCount) +
                       " addresses)");
  }
  return DumpImage(std::move(image));
}

}  // namespace korvex::readback
