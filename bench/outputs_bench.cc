// The listings T and A, the Intel HEX programming data, the S-records,
// the memory file and the Verilog module on the largest legal design: 4096 addresses evaluated from about 9999 characters of
// equations. Each operation computes the design's image (the equations
// prepared once, every address evaluated) and writes from it, as one batch
// run does. The report goes to an output file in memory,
// so the console receives the progress dots as in a real run.
#include <benchmark/benchmark.h>

#include "assembler/design/design.h"
#include "assembler/dumps/programming_data.h"
#include "assembler/dumps/s_records.h"
#include "assembler/engine/design_image.h"
#include "assembler/outputs/memory_file.h"
#include "assembler/outputs/truth_table.h"
#include "assembler/outputs/verilog_module.h"
#include "bench/loaded_design.h"
#include "platform/files/sink.h"

namespace korvex::bench {
namespace {

template <typename Operation>
void RunOperation(benchmark::State& state, Operation operation) {
  const Design& design = LoadedLargestDesign();
  platform::MemorySink console;
  platform::MemorySink file;
  Channels channels{console, &file};
  for (auto _ : state) {
    console.Clear();
    file.Clear();
    operation(design, ComputeDesignImage(design), channels);
    benchmark::DoNotOptimize(file.bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * 4096);
  state.counters["characters"] = design.store.charCount;
  state.counters["report_bytes"] = static_cast<double>(file.bytes().size());
}

void BM_TruthTable(benchmark::State& state) {
  RunOperation(state, [](const Design& d, const DesignImage& i, Channels& channels) {
    ListTruthTable(d, i, Listing::kTruthTable, channels);
  });
}
void BM_HexTable(benchmark::State& state) {
  RunOperation(state, [](const Design& d, const DesignImage& i, Channels& channels) {
    ListTruthTable(d, i, Listing::kHexTable, channels);
  });
}
void BM_IntelHex(benchmark::State& state) {
  RunOperation(state, [](const Design&, const DesignImage& i, Channels& channels) {
    dumps::WriteProgrammingData(i, dumps::ProgrammingFormat::kIntelHex, channels);
  });
}
// The same image as S-records and as a memory file: no console output of
// the evaluation, so below the cost of Intel HEX.
void BM_SRecords(benchmark::State& state) {
  RunOperation(state, [](const Design&, const DesignImage& i, Channels& channels) {
    dumps::WriteSRecords(i, "largest.kvr", channels.Report());
  });
}
void BM_MemoryFile(benchmark::State& state) {
  RunOperation(state, [](const Design& d, const DesignImage& i, Channels& channels) {
    WriteMemoryFile(d, i, "largest.kvr", channels.Report());
  });
}
// The module's case table holds the same 4096 words; its goal is at most
// twice the cost of the T listing.
void BM_VerilogModule(benchmark::State& state) {
  RunOperation(state, [](const Design& d, const DesignImage& i, Channels& channels) {
    WriteVerilogModule(d, i, "largest.kvr", channels.Report());
  });
}

BENCHMARK(BM_TruthTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HexTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntelHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerilogModule)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex::bench
