// The bound of the equation area: the equations end where the function
// table begins. A search for an equation stops as soon as the name just
// read began on the FUNCTION TABLE line or later, so a design without
// equations, or with text after its last equation, never reads the
// function table or the description as equations.
#pragma once

#include "assembler/design/design.h"

namespace korvex {

// The first line that no equation may use: the FUNCTION TABLE line, or
// the line after the last stored one when there is none (or it lies
// beyond the text).
int EquationAreaEnd(const DesignStore& store);

}  // namespace korvex
