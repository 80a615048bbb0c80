// The device images of the read-back benchmarks: structured images of a
// KVR12P8 (decoders, 7-segment and BCD converters, adders, multipliers,
// comparators, parity, counters' next-state tables, sparse random) and,
// for every part type, a seeded random image and seeded random logic (a
// few products per output). The same every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/language/part_type.h"

namespace korvex::bench {

struct BenchImage {
  std::string name;
  PartType part;
  std::vector<uint8_t> image;
};

std::vector<BenchImage> ReadbackBenchImages();

}  // namespace korvex::bench
