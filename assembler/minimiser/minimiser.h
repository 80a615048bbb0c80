// The shortest right side found for one output of a device image. The
// candidates: a minimised sum of products of the output and of its
// complement (the output then declared with '/'), and an exclusive-OR sum
// of products of each; in every one, products merged into equivalence
// chains where that writes fewer literals. The fewest literals win; of
// forms as short, the output as it is before its complement, then the
// fewest complemented literals, the fewest products, and the sum of
// products before the exclusive OR.
#pragma once

#include "assembler/minimiser/expression.h"
#include "assembler/minimiser/truth_column.h"

namespace korvex::readback {

// Literals written with '/' when the form is written over inputs declared
// without '/' (a chain needs at most one).
int ComplementedLiterals(const Expression& expression);

// An output that is 'L' everywhere gets no group at all and one that is
// 'H' everywhere a single product without factors; the writer gives each
// the shortest equation the language has.
OutputForm MinimiseOutput(const TruthColumn& column);

}  // namespace korvex::readback
