// The checks of the batch mode: what the loader, the design header, the
// prepared equations and the simulation found, turned into diagnostics
// at their places in the design file.
#pragma once

#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "assembler/frontend/diagnostics.h"

namespace korvex {

// Reports the design error that keeps the loaded design from being
// assembled (too long, a keyword missing, the part type, a pin list);
// true when there is none.
bool CheckDesignAccepted(const Design& design, Diagnostics& diagnostics);

// Unknown names in the equations (errors); outputs without an equation
// and names that the pin lists took in (warnings, pin_list_checks.h).
void CheckEquations(const Design& design, const DesignImage& image, Diagnostics& diagnostics);

// The function table against the equations: every difference, or what
// stopped the simulation (errors).
void CheckFunctionTable(const Design& design, Diagnostics& diagnostics);

}  // namespace korvex
