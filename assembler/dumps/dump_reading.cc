// Helpers shared by the dump readers.
#include "assembler/dumps/dump_reading.h"

namespace korvex::dumps {

std::string HexAddress(long address) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  for (int shift = 12; shift >= 0; shift -= 4) digits += kDigits[(address >> shift) & 0xF];
  for (long rest = address >> 16; rest > 0; rest >>= 4) digits.insert(0, 1, kDigits[rest & 0xF]);
  return digits;
}

}  // namespace korvex::dumps
