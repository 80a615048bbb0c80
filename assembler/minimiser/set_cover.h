// The covering problem of a two-level minimisation: choose columns (prime
// implicants), each with a cost, so that every row (an address where the
// function is 'H') is covered by at least one, at the least total cost
// found. Essential columns are taken first; the rest is covered greedily
// and then improved by a fixed number of rounds that uncover part of the
// solution and cover it again. Deterministic: the same problem always
// gives the same solution.
#pragma once

#include <vector>

namespace korvex::readback {

struct CoverProblem {
  int rows = 0;
  std::vector<std::vector<int>> columnRows;  // the rows each column covers
  std::vector<int> columnCost;               // positive
};

// The columns chosen, in rising order. Every row must be covered by some
// column.
std::vector<int> SolveCover(const CoverProblem& problem);

}  // namespace korvex::readback
