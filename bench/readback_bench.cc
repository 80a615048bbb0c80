// Recovery of a design from every benchmark image of a KVR12P8: the
// minimisation of all eight outputs and the writing of the design file
// (goal: any image within 2 s). Run with --benchmark_repetitions=N for
// the median and the slowest of N runs of each image.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "assembler/readback/recovery.h"
#include "bench/readback_images.h"

namespace korvex::bench {
namespace {

void Recover(benchmark::State& state, const BenchImage& image) {
  const readback::DesignPins pins = readback::DefaultPins(image.part);
  readback::RecoveredDesign design;
  for (auto _ : state) {
    design = readback::RecoverDesign(image.part, image.image, pins, {image.name, "BINARY IMAGE"});
    benchmark::DoNotOptimize(design.text.data());
  }
  state.counters["fits"] = design.fits;
  state.counters["characters"] = static_cast<double>(design.characters);
}

const bool kRegistered = [] {
  for (const BenchImage& image : ReadbackBenchImages()) {
    if (image.part.inputs != 12 || image.part.outputs != 8) continue;
    benchmark::RegisterBenchmark(("Recover/" + image.name).c_str(),
                                 [image](benchmark::State& state) { Recover(state, image); })
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("max", [](const std::vector<double>& times) {
          return *std::max_element(times.begin(), times.end());
        });
  }
  return true;
}();

}  // namespace
}  // namespace korvex::bench
