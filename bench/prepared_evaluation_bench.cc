// One evaluation per address of the largest legal design (12 inputs, 8
// outputs, about 9999 characters of equations), all 4096 addresses in
// rising order: rescanned from the text at every address (the reference
// evaluation of the tests), and from the equations prepared once (the
// preparation counted in every run) through the device image, as the
// listings take them. Under callgrind, --toggle-collect on
// EvaluateOutputs, or on PrepareEquations,
// ComputeDeviceImage and WriteEvaluationConsole, gives the instructions
// per evaluated address.
#include <benchmark/benchmark.h>

#include "assembler/design/design.h"
#include "assembler/engine/device_image.h"
#include "assembler/engine/prepared_equations.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/outputs/address_digits.h"
#include "bench/loaded_design.h"
#include "platform/files/sink.h"
#include "tests/assembler/reference/evaluator.h"

namespace korvex::bench {
namespace {

constexpr int kAddresses = 4096;

// The report goes to a file, so the console gets the progress marks.
template <typename EvaluateAll>
void RunAddresses(benchmark::State& state, EvaluateAll evaluateAll) {
  const Design& design = LoadedLargestDesign();
  platform::MemorySink console;
  platform::MemorySink file;
  Channels channels{console, &file};
  long highOutputs = 0;
  for (auto _ : state) {
    console.Clear();
    highOutputs += evaluateAll(design, channels);
  }
  benchmark::DoNotOptimize(highOutputs);
  state.SetItemsProcessed(state.iterations() * kAddresses);
  state.counters["characters"] = design.store.charCount;
}

int HighCount(const Levels& levels, int count) {
  int n = 0;
  for (int k = 1; k <= count; ++k) n += levels[k] == 'H' ? 1 : 0;
  return n;
}

void BM_RescanningPerAddress(benchmark::State& state) {
  RunAddresses(state, [](const Design& d, Channels& channels) {
    const DesignHeader& h = d.header;
    Levels inputLevels;
    inputLevels.fill('L');
    Levels outputLevels{};
    int high = 0;
    for (int address = 0; address < kAddresses; ++address) {
      reference::EvaluateOutputs(d, h.outputCount, inputLevels, outputLevels, h.pinPolarity,
                                 channels);
      high += HighCount(outputLevels, h.outputCount);
      NextAddress(inputLevels);
    }
    return high;
  });
}

// As the listings evaluate: the device image, and what each address
// writes to the console.
void BM_PreparedPerAddress(benchmark::State& state) {
  RunAddresses(state, [](const Design& d, Channels& channels) {
    const DesignHeader& h = d.header;
    const PreparedEquations prepared = PrepareEquations(d, h.outputCount, h.pinPolarity);
    const DeviceImage image = ComputeDeviceImage(prepared, h.inputCount);
    Levels inputLevels;
    inputLevels.fill('L');
    int high = 0;
    for (int address = 0; address < kAddresses; ++address) {
      WriteEvaluationConsole(prepared, inputLevels, channels);
      high += __builtin_popcount(image.words[address]);
      NextAddress(inputLevels);
    }
    return high;
  });
}

// The preparation alone: one read of the equation area.
void BM_Preparation(benchmark::State& state) {
  const Design& d = LoadedLargestDesign();
  for (auto _ : state) {
    const PreparedEquations prepared =
        PrepareEquations(d, d.header.outputCount, d.header.pinPolarity);
    benchmark::DoNotOptimize(prepared.literals.data());
  }
}

BENCHMARK(BM_RescanningPerAddress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedPerAddress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Preparation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvex::bench
