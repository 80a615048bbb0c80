// Helpers shared by the dump readers.
#include "assembler/dumps/dump_reading.h"

#include "assembler/design/number_text.h"

namespace korvex::dumps {

std::string HexAddress(long address) {
  int digits = 4;
  for (long rest = address >> 16; rest > 0; rest >>= 4) ++digits;
  return HexDigits(address, digits);
}

}  // namespace korvex::dumps
