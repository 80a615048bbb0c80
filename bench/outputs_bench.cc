// The listings T and A and the Intel HEX programming data on the largest
// legal design: 4096 addresses, each a full rescan of about 9999
// characters of equations. The report goes to an output file in memory,
// so the console receives the progress dots as in a real run.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "assembler/frontend/design.h"
#include "assembler/frontend/design_header.h"
#include "assembler/frontend/design_loader.h"
#include "assembler/outputs/programming_data.h"
#include "assembler/outputs/truth_table.h"
#include "bench/largest_design.h"
#include "platform/console/sink.h"

namespace korvex::bench {
namespace {

// The largest design, loaded and its header read as korvex does.
const Design& LoadedLargestDesign() {
  static const Design design = [] {
    Design d;
    platform::MemorySink console;
    ScanFlags flags;
    LoadDesign(LargestDesign(), d.store, console);
    if (DesignTruncated(d.store) || !CheckKeywords(d.store, console) ||
        !DecodePartType(d.store, d.header, flags, console) ||
        !ReadPinLists(d.store, d.header, flags, console) || d.header.inputCount != 12 ||
        d.header.outputCount != 8) {
      throw std::runtime_error("the largest design does not load: " + console.bytes());
    }
    return d;
  }();
  return design;
}

void RunOperation(benchmark::State& state, char letter) {
  Design design = LoadedLargestDesign();
  platform::MemorySink console;
  platform::MemorySink file;
  Channels channels{console, &file};
  ScanFlags flags;
  for (auto _ : state) {
    console.Clear();
    file.Clear();
    design.inputLevels.fill('L');
    const DesignHeader& h = design.header;
    if (letter == 'I') {
      WriteProgrammingData(design.store, h, h.inputCount, h.outputCount, design.inputLevels,
                           design.outputLevels, design.symbolBuffer, flags, channels, letter);
    } else {
      ListTruthTable(design.store, h, h.inputCount, h.outputCount, design.inputLevels,
                     design.outputLevels, design.symbolBuffer, flags, channels, letter);
    }
    benchmark::DoNotOptimize(file.bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * 4096);
  state.counters["characters"] = design.store.charCount;
  state.counters["report_bytes"] = static_cast<double>(file.bytes().size());
}

void BM_TruthTable(benchmark::State& state) { RunOperation(state, 'T'); }
void BM_HexTable(benchmark::State& state) { RunOperation(state, 'A'); }
void BM_IntelHex(benchmark::State& state) { RunOperation(state, 'I'); }

BENCHMARK(BM_TruthTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntelHex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex::bench
