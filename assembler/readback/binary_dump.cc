// The binary image reader.
#include "assembler/readback/binary_dump.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvex::readback {

// A raw image carries no addresses or check sum, so its size is all that is checked: 5 inputs need
// exactly 1 << 5 = 32 bytes, and byte n then stands for address n.
DumpReading ReadBinaryDump(std::string_view dump, int inputs) {
  const size_t size = size_t{1} << inputs;
  if (dump.size() != size) {
    return DumpRefused("a binary image of " + std::to_string(dump.size()) +
                       " bytes; a part with " + std::to_string(inputs) + " inputs holds 2^" +
                       std::to_string(inputs) + " = " + std::to_string(size) + " bytes");
  }
  return DumpImage(std::vector<uint8_t>(dump.begin(), dump.end()));
}

}  // namespace korvex::readback
