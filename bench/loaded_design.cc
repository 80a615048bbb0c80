// The largest legal design, loaded once for the benchmarks.
#include "bench/loaded_design.h"

#include <stdexcept>

#include "assembler/language/design_header.h"
#include "assembler/language/design_loader.h"
#include "bench/largest_design.h"
#include "platform/files/sink.h"

namespace korvex::bench {

const Design& LoadedLargestDesign() {
  static const Design design = [] {
    Design d;
    platform::MemorySink console;
    LoadDesign(LargestDesign(), d.store, console);
    if (DesignTruncated(d.store) || !CheckKeywords(d.store, console) ||
        !DecodePartType(d.store, d.header, console) ||
        !ReadPinLists(d.store, d.header, console) || d.header.inputCount != 12 ||
        d.header.outputCount != 8) {
      throw std::runtime_error("the largest design does not load: " + console.bytes());
    }
    return d;
  }();
  return design;
}

}  // namespace korvex::bench
