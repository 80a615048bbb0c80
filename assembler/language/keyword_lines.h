// The keyword lines of the design language: a line that begins in column
// 1 with FUNCTION TABLE starts the function table, one that begins with
// DESCRIPTION the description. The loader notes the first line of each;
// a writer of design text keeps other lines from being taken for them.
#pragma once

#include <string_view>

namespace korvex {

enum class Keyword { kNone, kFunctionTable, kDescription };

// The keyword that line (from column 1) carries: FUNCTION TABLE when
// columns 1 to 8 read FUNCTION and columns 10, 12 and 14 T, B and E (the
// columns between are not looked at), DESCRIPTION when columns 1 to 11
// read so. What follows the keyword does not matter.
Keyword LineKeyword(std::string_view line);

}  // namespace korvex
