// Output columns of device images.
#include "assembler/minimiser/truth_column.h"

#include <bitset>

namespace korvex::readback {
namespace {

// The bits of the words that stand for addresses.
uint64_t UsedBits(int inputs, int word) {
  const int count = 1 << inputs;
  if (word * 64 >= count) return 0;
  // A full word is split off here because the shift below would then be by 64 or more, which is
  // undefined for a 64-bit value.
  if (count - word * 64 >= 64) return ~uint64_t{0};
  // Reached only below 6 inputs, for word 0: 3 inputs give count 8 and the mask 0xFF.
  return (uint64_t{1} << (count - word * 64)) - 1;
}

}  // namespace

TruthColumn OutputColumn(const std::vector<uint8_t>& image, int inputs, int bit) {
  TruthColumn column;
  column.inputs = inputs;
  for (int address = 0; address < column.AddressCount(); ++address) {
    if ((image[address] >> bit) & 1) column.Set(address);
  }
  return column;
}

TruthColumn Complement(const TruthColumn& column) {
  TruthColumn inverted = column;
  // The mask keeps the bits beyond 2^inputs at 0; operator== and HighCount go over whole words and
  // would otherwise take them in.
  for (int w = 0; w < kColumnWords; ++w) inverted.words[w] = ~column.words[w] & UsedBits(column.inputs, w);
  return inverted;
}

int HighCount(const TruthColumn& column) {
  int count = 0;
  for (uint64_t word : column.words) count += static_cast<int>(std::bitset<64>(word).count());
  return count;
}

}  // namespace korvex::readback
