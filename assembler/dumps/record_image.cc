// The image of a record dump.
#include "assembler/dumps/record_image.h"

#include <string>

#include "assembler/design/number_text.h"
#include "assembler/dumps/dump_text.h"

namespace korvex::dumps {

// Collects the data of a record dump into one image and reports what does not fit. ReadHexPairs
// decodes a record's digits, PlaceRecord stores its bytes at their addresses, and
// FinishRecordImage is called last to look for gaps and hand the image over. The link between the
// last two is givenOn, the dump line that gave each address, where 0 means that none has.
std::optional<DumpReading> PlaceRecord(RecordImage& image, long first,
                                       const std::vector<int>& data, int line) {
  const long addressCount = static_cast<long>(image.image.size());
  const long last = first + static_cast<long>(data.size()) - 1;
  if (!data.empty() && last >= addressCount) {
    return DumpRefused("the record gives addresses " + HexAddress(first) + " to " +
                           HexAddress(last) + ", outside the part's " +
                           std::to_string(addressCount) + " addresses (0000 to " +
                           HexAddress(addressCount - 1) + ")",
                       line);
  }
  for (size_t i = 0; i < data.size(); ++i) {
    const size_t address = static_cast<size_t>(first) + i;
    const int value = data[i];
    // Repeating an address with the same value is accepted, and the later line is then remembered.
    // Bytes stored before a conflict stay in the image.
    if (image.givenOn[address] != 0 && image.image[address] != value) {
      return DumpRefused("address " + HexAddress(static_cast<long>(address)) + " is given " +
                             HexDigits(value, 2) + " here and " +
                             HexDigits(image.image[address], 2) + " on line " +
                             std::to_string(image.givenOn[address]),
                         line);
    }
    image.image[address] = static_cast<uint8_t>(value);
    image.givenOn[address] = line;
  }
  return std::nullopt;
}

DumpReading FinishRecordImage(RecordImage& image) {
  const long addressCount = static_cast<long>(image.image.size());
  for (long address = 0; address < addressCount; ++address) {
    if (image.givenOn[static_cast<size_t>(address)] != 0) continue;
    // end grows to the last address of the gap, so 16 missing addresses from 0010 on read as 0010
    // to 001F.
    long end = address;
    while (end + 1 < addressCount && image.givenOn[static_cast<size_t>(end + 1)] == 0) ++end;
    return DumpRefused("no record gives address" +
                       (end == address ? " " + HexAddress(address)
                                       : "es " + HexAddress(address) + " to " + HexAddress(end)) +
                       " (the first gap; the part has " + std::to_string(addressCount) +
                       " addresses)");
  }
  return DumpImage(std::move(image.image));
}

std::optional<size_t> ReadHexPairs(std::string_view text, std::vector<int>& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexValue(text[i]);
    // A digit left without a partner gives -1 here and is refused like a bad one: for 12A the
    // result is index 2.
    const int low = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    if (high < 0 || low < 0) return i;
    bytes.push_back(high * 16 + low);
  }
  return std::nullopt;
}

}  // namespace korvex::dumps
