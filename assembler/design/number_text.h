// Numbers as korvex writes them in its listings, programming data and
// messages: decimal right-aligned in a field of blanks, and upper-case
// hexadecimal digits.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace korvex {

// value in decimal, with blanks before it to make width characters; a
// longer number is written whole.
inline std::string RightAligned(long value, std::size_t width) {
  std::string field = std::to_string(value);
  if (field.size() < width) field.insert(0, width - field.size(), ' ');
  return field;
}

// The upper-case hexadecimal digit of value modulo 16.
inline char HexDigit(unsigned long value) {
  constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  return kHexDigits[value % 16];
}

// The low digits hexadecimal digits of value, most significant first,
// written into text from at on (text holds them already).
inline void PutHexDigits(std::string& text, std::size_t at, unsigned long value, int digits) {
  for (int i = digits - 1; i >= 0; --i, value /= 16) {
    text[at + static_cast<std::size_t>(i)] = HexDigit(value);
  }
}

// Appends the low digits hexadecimal digits of value to text, most
// significant first.
inline void AppendHexDigits(std::string& text, unsigned long value, int digits) {
  const std::size_t at = text.size();
  text.append(static_cast<std::size_t>(digits > 0 ? digits : 0), '0');
  PutHexDigits(text, at, value, digits);
}

// The low digits hexadecimal digits of value, most significant first.
inline std::string HexDigits(unsigned long value, int digits) {
  std::string text;
  AppendHexDigits(text, value, digits);
  return text;
}

}  // namespace korvex
