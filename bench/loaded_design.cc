// The largest legal design, loaded once for the benchmarks.
#include "bench/loaded_design.h"

#include <stdexcept>

#include "assembler/language/design_acceptance.h"
#include "bench/largest_design.h"
#include "platform/files/sink.h"

namespace korvex::bench {

// Loads the generated design on the first call and returns that same object afterwards. When
// loading throws, the static stays uninitialised, so the next call tries again; the captured
// console text goes into the exception.
const Design& LoadedLargestDesign() {
  static const Design design = [] {
    Design d;
    platform::MemorySink console;
    if (!LoadAcceptedDesign(LargestDesign(), d, console) || d.header.inputCount != 12 ||
        d.header.outputCount != 8) {
      throw std::runtime_error("the largest design does not load: " + console.bytes());
    }
    return d;
  }();
  return design;
}

}  // namespace korvex::bench
