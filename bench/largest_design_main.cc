// Writes the largest legal design to standard output, for timing and
// profiling whole korvex runs on it.
#include <iostream>

#include "bench/largest_design.h"

int main() {
  std::cout << korvex::bench::LargestDesign();
  return std::cout ? 0 : 1;
}
