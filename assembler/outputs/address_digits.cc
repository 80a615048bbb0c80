// The address counter over level characters and the digit conversions.
#include "assembler/outputs/address_digits.h"

#include <algorithm>

namespace korvex {
namespace {

constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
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
    digits[k] = kHexDigits[value];
  }
}

void NumberToHex5(int value, std::array<char, 6>& digits) {
  // Taken as unsigned 16-bit, so the first of the five digits is always '0'.
  const unsigned word = static_cast<unsigned>(value) & 0xFFFFu;
  unsigned divisor = 1u << 16;
  for (int k = 1; k <= 5; ++k) {
    digits[k] = kHexDigits[(word / divisor) % 16];
    divisor /= 16;
  }
}

char LabelDigit(int n) {
  if (n < 0 || n >= static_cast<int>(kLabelDigits.size())) return ' ';
  return kLabelDigits[n];
}

char HexDigit(int value) {
  return kHexDigits[static_cast<unsigned>(value) % 16];
}

std::string HexDigits(int value, int digits) {
  std::string text(static_cast<size_t>(std::max(digits, 0)), '0');
  for (int i = digits - 1; i >= 0; --i, value /= 16) text[static_cast<size_t>(i)] = HexDigit(value);
  return text;
}

}  // namespace korvex
