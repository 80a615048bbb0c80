// The checks of the pin lists in batch mode: warnings about names that a
// pin list took in although the designer did not mean them as pins (an
// equation's left side, a word of the design file's layout, a name
// repeated), each at its place, naming the slot it became and how to end
// the list.
#pragma once

#include <array>
#include <string>

#include "assembler/design/design.h"
#include "assembler/frontend/diagnostics.h"
#include "assembler/outputs/function_table.h"

namespace korvex {

// driven tells, by output, whether an equation stores into it;
// withoutEquation names the listed outputs without one.
void CheckPinLists(const Design& design, const std::array<bool, kLevelCount + 1>& driven,
                   const std::string& withoutEquation, Diagnostics& diagnostics);

// For the error of a function table that names more pins than the lists
// count: when the output list ended at a lone '.' before it was full and
// the table names the word before that '.', which the list does not
// count, that word; else empty.
std::string UncountedEndWord(const Design& design, const FunctionTable& table);

}  // namespace korvex
