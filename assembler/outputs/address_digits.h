// The address counter over level characters and the digit conversions
// that the truth-table listings and the programming formats share.
#pragma once

#include <array>

#include "assembler/design/design.h"

namespace korvex {

// Adds one to the number that levels[1..12] spell, element 1 least
// significant. All 'H' stays all 'H': there is no wrap-around.
void NextAddress(Levels& levels);
// digits[1..4], digit 1 least significant, of levels[1..count]. Digits
// above the count are '0'; a digit that the count covers only in part
// reads the levels above the count as they stand.
void LevelsToHex(int count, const Levels& levels, std::array<char, 5>& digits);
// digits[1..5] of value taken as unsigned 16-bit, digit 1 most significant.
void NumberToHex5(int value, std::array<char, 6>& digits);
// The label digit of n: '0' to '9', then 'A' to 'C'; a blank for any other n.
char LabelDigit(int n);

}  // namespace korvex
