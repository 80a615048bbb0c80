// An exclusive-OR sum of products of one output column: the column
// expanded input by input, each time by whichever of the three
// expansions gives the fewest literals (Shannon: /x*f0 :+: x*f1;
// positive Davio: f0 :+: x*(f0 :+: f1); negative Davio: f1 :+:
// /x*(f0 :+: f1)), every distinct sub-function expanded once.
#pragma once

#include <vector>

#include "assembler/minimiser/sum_of_products.h"
#include "assembler/minimiser/truth_column.h"

namespace korvex::readback {

// Cubes whose exclusive OR is the column, with the fewer literals of two
// orders of expansion (the last input first, and the first input first).
// Empty for a column without 'H'; one cube without literals for a column
// all 'H'.
std::vector<Cube> ExclusiveOrCubes(const TruthColumn& column);

}  // namespace korvex::readback
