// Fuzz target: any bytes as a korvex design file, driven through the whole
// pass and one menu operation.
//
// The first byte chooses the operation (E, S, T, B, A, I, H or C), whether
// the report goes to an output file or to the console, and whether a
// restart comes first (below); the rest is the design file. It is loaded,
// checked for its keywords, its part type and pin lists are read, and
// when it may be assembled the operation runs with its report into
// memory, as the menu loop runs it: all inputs at 'L' first. Everything korvex keeps lies in fixed tables, so a read or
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

// One pass: the design loaded into the tables, checked, and the
// operation run when it may be assembled.
void RunPass(std::string_view file, char letter, bool toFile, korvex::Design& design) {
  platform::MemorySink console;
  platform::MemorySink outputFile;
  korvex::Channels channels{console, toFile ? &outputFile : nullptr};
  korvex::ScanFlags flags;
  design.store.functionTableLine = 0;
  design.store.descriptionLine = 0;
  korvex::LoadDesign(file, design.store, console);
  if (korvex::DesignTruncated(design.store)) return;
  if (!korvex::CheckKeywords(design.store, console)) return;
  if (!korvex::DecodePartType(design.store, design.header, flags, console)) return;
  if (!korvex::ReadPinLists(design.store, design.header, flags, console)) return;
  RunOperation(letter, design, flags, channels);
}

}  // namespace

// The first byte: bits 0 to 2 the operation, bit 3 the report into an
// output file, bit 4 a restart: the whole file is assembled first, then
// its first half in the same tables, as a new pass after the restart
// prompt finds them (lines and pins of the earlier design left beyond
// what the new one fills).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  char letter = kOperations[data[0] % kOperations.size()];
  bool toFile = (data[0] & 8) != 0;
  bool restart = (data[0] & 16) != 0;
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  // On the heap, so that the sanitizer sees the design's edges.
  auto design = std::make_unique<korvex::Design>();
  if (restart) RunPass(file, letter, toFile, *design);
  RunPass(restart ? file.substr(0, file.size() / 2) : file, letter, toFile, *design);
  return 0;
}
