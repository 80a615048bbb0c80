// The truth-table listings T, B and A, and the address and digit helpers
// that the programming formats share.
#pragma once

#include <array>

#include "assembler/engine/scanner.h"
#include "assembler/frontend/channels.h"
#include "assembler/frontend/design.h"

namespace korvex {

// letter is 'T', 'B' or 'A'.
void ListTruthTable(const DesignStore& store, const DesignHeader& header,
                    int inputCount, int outputCount, Levels& inputLevels,
                    Levels& outputLevels, NameTable& symbolBuffer,
                    ScanFlags& flags, Channels& channels, char letter);

// Adds one to the number that levels[1..12] spell, element 1 least significant.
void NextAddress(Levels& levels);
// digits[1..4], digit 1 least significant, of levels[1..count].
void LevelsToHex(int count, const Levels& levels, std::array<char, 5>& digits);
// digits[1..5] of value taken as unsigned 16-bit, digit 1 most significant.
void NumberToHex5(int value, std::array<char, 6>& digits);
char LabelDigit(int n);

}  // namespace korvex
