// The address counter over level characters and the digit conversions.
#include "assembler/outputs/address_digits.h"

#include "assembler/design/number_text.h"

namespace korvex {
namespace {

constexpr std::array<char, 13> kLabelDigits = {'0', '1', '2', '3', '4', '5', '6',
                                               '7', '8', '9', 'A', 'B', 'C'};

}  // namespace

void NextAddress(Levels& levels) {
  int k = 1;
  while (k < kLevelCount && levels[k] == 'H') ++k;
  levels[k] = 'H';
  for (int i = 1; i < k; ++i) levels[i] = 'L';
}

void LevelsToHex(int count, const Levels& levels, std::array<char, 5>& digits) {
  for (int k = 1; k <= 4; ++k) digits[k] = '0';
  const int digitCount = count <= 0 ? 0 : (count > kLevelCount ? 3 : (count + 3) / 4);
  for (int k = 1; k <= digitCount; ++k) {
    int value = 0;
    for (int bit = 0; bit < 4; ++bit) {
      if (levels[4 * k - 3 + bit] == 'H') value += 1 << bit;
    }
    digits[k] = HexDigit(value);
  }
}

void NumberToHex5(int value, std::array<char, 6>& digits) {
  // Taken as unsigned 16-bit, so the first of the five digits is always '0'.
  const unsigned word = static_cast<unsigned>(value) & 0xFFFFu;
  unsigned divisor = 1u << 16;
  for (int k = 1; k <= 5; ++k) {
    digits[k] = HexDigit(word / divisor);
    divisor /= 16;
  }
}

char LabelDigit(int n) {
  if (n < 0 || n >= static_cast<int>(kLabelDigits.size())) return ' ';
  return kLabelDigits[n];
}

}  // namespace korvex
