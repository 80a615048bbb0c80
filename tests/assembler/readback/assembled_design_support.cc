// Designs assembled in-process for the read-back tests.
#include "tests/assembler/readback/assembled_design_support.h"

#include "assembler/engine/design_image.h"
#include "assembler/outputs/programming_data.h"
#include "assembler/outputs/s_records.h"
#include "assembler/outputs/simulation.h"
#include "assembler/readback/intel_hex_dump.h"
#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {

AssembledDesign AssembleDesign(std::string_view text) {
  AssembledDesign assembled;
  Design design;
  platform::MemorySink console;
  assembled.accepted = LoadDesignText(text, design, console);
  if (assembled.accepted) {
    const DesignImage image = ComputeDesignImage(design);
    for (ProgrammingFormat format : {ProgrammingFormat::kIntelHex, ProgrammingFormat::kAsciiHex}) {
      platform::MemorySink report;
      Channels channels{console, &report};
      WriteProgrammingData(image, format, channels);
      (format == ProgrammingFormat::kIntelHex ? assembled.intelHex : assembled.asciiHex) =
          report.bytes();
    }
    platform::MemorySink sRecords;
    WriteSRecords(image, "DESIGN.KVR", sRecords);
    assembled.sRecords = sRecords.bytes();
    platform::MemorySink report;
    Channels channels{console, &report};
    SimulateFunctionTable(design, channels);
    assembled.simulation = report.bytes();
    const readback::DumpReading reading =
        readback::ReadIntelHexDump(assembled.intelHex, 1 << design.header.inputCount);
    if (reading.ok) assembled.image = reading.image;
  }
  assembled.console = console.bytes();
  return assembled;
}

}  // namespace korvex::testing
