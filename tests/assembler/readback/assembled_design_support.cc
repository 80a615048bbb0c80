// Designs assembled in-process for the read-back tests.
#include "tests/assembler/readback/assembled_design_support.h"

#include "assembler/dumps/intel_hex.h"
#include "assembler/dumps/programming_data.h"
#include "assembler/dumps/s_records.h"
#include "assembler/engine/design_image.h"
#include "assembler/outputs/simulation.h"
#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {

// Runs a design text through the loader and, if it is accepted, through each output writer and the
// simulation, collecting what they write as strings. One computed design image feeds both
// programming formats and the S-records, while the simulation works from the design itself. All
// steps share one console sink, so its text is copied last; a rejected text yields that console
// text and nothing else.
AssembledDesign AssembleDesign(std::string_view text) {
  AssembledDesign assembled;
  Design design;
  platform::MemorySink console;
  assembled.accepted = LoadDesignText(text, design, console);
  if (assembled.accepted) {
    const DesignImage image = ComputeDesignImage(design);
    for (dumps::ProgrammingFormat format :
         {dumps::ProgrammingFormat::kIntelHex, dumps::ProgrammingFormat::kAsciiHex}) {
      // A fresh sink for each format keeps the two reports apart.
      platform::MemorySink report;
      Channels channels{console, &report};
      dumps::WriteProgrammingData(image, format, channels);
      (format == dumps::ProgrammingFormat::kIntelHex ? assembled.intelHex : assembled.asciiHex) =
          report.bytes();
    }
    platform::MemorySink sRecords;
    dumps::WriteSRecords(image, "DESIGN.KVR", sRecords);
    assembled.sRecords = sRecords.bytes();
    platform::MemorySink report;
    Channels channels{console, &report};
    SimulateFunctionTable(design, channels);
    assembled.simulation = report.bytes();
    // The image is parsed back from the Intel HEX text, so it shows what was written; 5 inputs
    // give 1 << 5 = 32 as the size.
    const dumps::DumpReading reading =
        dumps::ReadIntelHexDump(assembled.intelHex, 1 << design.header.inputCount);
    if (reading.ok) assembled.image = reading.image;
  }
  assembled.console = console.bytes();
  return assembled;
}

}  // namespace korvex::testing
