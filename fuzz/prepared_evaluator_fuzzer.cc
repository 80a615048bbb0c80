// Fuzz target: the prepared evaluation against the rescanning one.
//
// The input is an 8-byte prefix and a design file. The design is loaded
// and its header read as korvex does; then, for a run of consecutive
// addresses that the prefix chooses (start address, count, polarities
// flipped as the simulation's own table may flip them, one level left
// blank as a function-table vector may leave it), every address is
// evaluated by the reference EvaluateOutputs, and by the prepared path: all the
// addresses together as a simulation evaluates its vectors, and through
// the device image of all 4096 addresses as the listings do. All must
// give the same output levels, and WriteEvaluationConsole the same
// console bytes as EvaluateOutputs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/device_image.h"
#include "assembler/engine/prepared_equations.h"
#include "assembler/engine/prepared_evaluation.h"
#include "assembler/language/design_acceptance.h"
#include "platform/files/sink.h"
#include "tests/assembler/reference/evaluator.h"

namespace {

constexpr std::size_t kPrefix = 8;

void Check(bool holds, int address, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "prepared evaluation at address %d: %s\n", address, what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kPrefix) return 0;
  int start = (data[0] | data[1] << 8) & 0xFFF;
  int count = 1 + data[2] % 130;
  uint32_t flips = data[3] | data[4] << 8 | static_cast<uint32_t>(data[5]) << 16;
  int blankInput = data[6] % 16;  // 1 to 12: that input is blank at the first address
  std::string_view file(reinterpret_cast<const char*>(data) + kPrefix, size - kPrefix);

  auto design = std::make_unique<korvex::Design>();
  platform::MemorySink loading;
  if (!korvex::LoadAcceptedDesign(file, *design, loading)) return 0;
  const korvex::DesignHeader& header = design->header;

  korvex::PolarityTable polarity = header.pinPolarity;
  for (int slot = 1; slot <= korvex::kNameSlots; ++slot) {
    if (flips >> (slot - 1) & 1) polarity[slot] = !polarity[slot];
  }

  const korvex::PreparedEquations prepared =
      korvex::PrepareEquations(*design, header.outputCount, polarity);
  const korvex::DeviceImage image = korvex::ComputeDeviceImage(prepared, korvex::kLevelCount);
  auto sets = std::make_unique<korvex::LevelSets>();
  auto preparedOutputs = std::make_unique<korvex::LevelSets>();
  const int end = std::min(start + count, korvex::kMaxAddresses);
  for (int address = start; address < end; ++address) {
    korvex::Levels& levels = (*sets)[address - start];
    for (int k = 1; k <= korvex::kLevelCount; ++k) levels[k] = (address >> (k - 1) & 1) ? 'H' : 'L';
    if (address == start && blankInput >= 1 && blankInput <= korvex::kLevelCount) {
      levels[blankInput] = ' ';
    }
  }
  korvex::EvaluatePrepared(prepared, *sets, end - start, *preparedOutputs);

  const bool blankFirst = blankInput >= 1 && blankInput <= korvex::kLevelCount;
  for (int address = start; address < end; ++address) {
    const korvex::Levels& levels = (*sets)[address - start];
    korvex::Levels scanOutputs{};
    scanOutputs.fill('?');
    platform::MemorySink scanConsole;
    platform::MemorySink preparedConsole;
    korvex::Channels scanChannels{scanConsole, nullptr};
    korvex::Channels preparedChannels{preparedConsole, nullptr};
    korvex::reference::EvaluateOutputs(*design, header.outputCount, levels, scanOutputs,
                                       polarity, scanChannels);
    korvex::WriteEvaluationConsole(prepared, levels, preparedChannels);
    const bool inImage = !(blankFirst && address == start);
    for (int k = 1; k <= header.outputCount && k <= korvex::kLevelCount; ++k) {
      Check(scanOutputs[k] == (*preparedOutputs)[address - start][k], address,
            "an output level of the vectors differs");
      const bool high = (image.words[address] >> (k - 1)) & 1;
      Check(!inImage || scanOutputs[k] == (high ? 'H' : 'L'), address,
            "an output level of the device image differs");
    }
    Check(scanConsole.bytes() == preparedConsole.bytes(), address, "the console bytes differ");
  }
  return 0;
}
