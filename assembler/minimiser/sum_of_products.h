// A minimised sum of products of one output column: its prime
// implicants, all found by walking the 3^n cubes of the inputs, and a
// cover of the 'H' addresses by them at the fewest literals found.
#pragma once

#include <cstdint>
#include <vector>

#include "assembler/minimiser/truth_column.h"

namespace korvex::readback {

// Input i is fixed where bit i-1 of care is set, at the level of bit i-1
// of value; the other inputs are free.
struct Cube {
  uint16_t care = 0;
  uint16_t value = 0;
};

// Every prime implicant of the column (a cube of 'H' addresses that no
// cube with one fixed input fewer contains), in the order of the cubes.
std::vector<Cube> PrimeImplicants(const TruthColumn& column);

// A cover of the column's 'H' addresses by prime implicants, none of them
// redundant; the cost of a cube is its literal count first and its
// complemented literals second. Empty for a column without 'H'.
std::vector<Cube> MinimalCover(const TruthColumn& column);

}  // namespace korvex::readback
