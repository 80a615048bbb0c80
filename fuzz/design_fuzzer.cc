// Fuzz target: any bytes as a korvex design file, driven through the whole
// pass and one menu operation.
//
// The first byte chooses the operation (E, S, T, B, A, I, H or C) and whether
// the report goes to an output file or to the console; the rest is the
// design file. It is loaded, checked for its keywords, its part type and
// pin lists are read, and when it may be assembled the operation runs
// with its report into memory, as the menu loop runs it: all inputs at
// 'L' first. Everything korvex keeps lies in fixed tables, so a read or
// write outside them stops the run (the build checks every table index).
#include <cstdint>
#include <memory>
#include <string_view>

#include "assembler/engine/scanner.h"
#include "assembler/frontend/channels.h"
#include "assembler/frontend/catalog.h"
#include "assembler/frontend/design.h"
#include "assembler/frontend/design_header.h"
#include "assembler/frontend/echo.h"
#include "assembler/frontend/design_loader.h"
#include "assembler/outputs/programming_data.h"
#include "assembler/outputs/simulation.h"
#include "assembler/outputs/truth_table.h"
#include "platform/console/sink.h"

namespace {

constexpr std::string_view kOperations = "ESTBAIHC";

void RunOperation(char letter, korvex::Design& design, korvex::ScanFlags& flags,
                  korvex::Channels& channels) {
  design.inputLevels.fill('L');
  korvex::DesignHeader& header = design.header;
  switch (letter) {
    case 'E':
      korvex::EchoDesign(design.store, channels.Report());
      break;
    case 'S':
      korvex::SimulateFunctionTable(design.store, header, flags, channels);
      break;
    case 'T':
    case 'A':
      korvex::ListTruthTable(design.store, header, header.inputCount, header.outputCount,
                             design.inputLevels, design.outputLevels, design.symbolBuffer,
                             flags, channels, letter);
      break;
    case 'B':
      // The brief table covers the pins the lists name.
      korvex::ListTruthTable(design.store, header, header.inputsListed, header.outputsListed,
                             design.inputLevels, design.outputLevels, design.symbolBuffer,
                             flags, channels, letter);
      break;
    case 'I':
    case 'H':
      korvex::WriteProgrammingData(design.store, header, header.inputCount, header.outputCount,
                                   design.inputLevels, design.outputLevels,
                                   design.symbolBuffer, flags, channels, letter);
      break;
    case 'C':
      korvex::PrintCatalog(channels.console);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  char letter = kOperations[data[0] % kOperations.size()];
  bool toFile = (data[0] / kOperations.size()) % 2 == 1;
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  // On the heap, so that the sanitizer sees the design's edges.
  auto design = std::make_unique<korvex::Design>();
  platform::MemorySink console;
  platform::MemorySink outputFile;
  korvex::Channels channels{console, toFile ? &outputFile : nullptr};
  korvex::ScanFlags flags;

  korvex::LoadDesign(file, design->store, console);
  if (korvex::DesignTruncated(design->store)) return 0;
  if (!korvex::CheckKeywords(design->store, console)) return 0;
  if (!korvex::DecodePartType(design->store, design->header, flags, console)) return 0;
  if (!korvex::ReadPinLists(design->store, design->header, flags, console)) return 0;
  RunOperation(letter, *design, flags, channels);
  return 0;
}
