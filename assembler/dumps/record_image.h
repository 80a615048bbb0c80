// The image that the records of a record dump (Intel HEX, S-records)
// give, address by address, with the line that gave each address, and the
// refusals that the record forms share: a record outside the part, two
// records that give one address different values, and addresses that no
// record gives; and the reading of a record's digit pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "assembler/dumps/dump_reading.h"

namespace korvex::dumps {

struct RecordImage {
  explicit RecordImage(int addressCount)
      : image(static_cast<size_t>(addressCount), 0), givenOn(static_cast<size_t>(addressCount), 0) {}
  std::vector<uint8_t> image;
  std::vector<int> givenOn;  // the dump line that gave each address, 0 for none
};

// Puts the record of that line, its bytes data at addresses first on, into
// the image. Returns the refusal when the record does not fit the part or
// gives an address another value than an earlier record did.
std::optional<DumpReading> PlaceRecord(RecordImage& image, long first,
                                       const std::vector<int>& data, int line);

// The image, or the refusal of its first gap.
DumpReading FinishRecordImage(RecordImage& image);

// Reads text as pairs of hexadecimal digits into bytes. Returns the index
// within text of the first digit of the first pair that is not two
// hexadecimal digits, if any.
std::optional<size_t> ReadHexPairs(std::string_view text, std::vector<int>& bytes);

}  // namespace korvex::dumps
