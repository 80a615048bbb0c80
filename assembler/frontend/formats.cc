// The table of formats.
#include "assembler/frontend/formats.h"

#include "assembler/dumps/binary_image.h"
#include "assembler/dumps/programming_data.h"
#include "assembler/dumps/s_records.h"
#include "assembler/frontend/echo.h"
#include "assembler/outputs/function_table.h"
#include "assembler/outputs/memory_file.h"
#include "assembler/outputs/simulation.h"
#include "assembler/outputs/truth_table.h"
#include "assembler/outputs/value_change_dump.h"
#include "assembler/outputs/verilog_module.h"
#include "assembler/outputs/verilog_testbench.h"

namespace korvex {

// Holds one table that serves both the names of the batch mode and the codes of the menu. A caller
// looks a row up with FindFormat or FindMenuFormat and hands it to WriteFormat, which evaluates
// the image if the row asks for that and then runs the row's writer. A menu code of 0 marks a
// format that the menu does not offer.
const std::vector<Format>& Formats() {
  // The table is built on the first call and stays unchanged until the program ends, so the row
  // pointers that the lookups return remain valid.
  static const std::vector<Format> formats = {
      {"intel-hex", 'I', "Intel HEX programming data", true,
       [](const Design&, const DesignImage& i, Channels& c) {
         dumps::WriteProgrammingData(i, dumps::ProgrammingFormat::kIntelHex, c);
       }},
      {"ascii-hex", 'H', "ASCII hexadecimal programming data", true,
       [](const Design&, const DesignImage& i, Channels& c) {
         dumps::WriteProgrammingData(i, dumps::ProgrammingFormat::kAsciiHex, c);
       }},
      {"binary", 0, "the device image: a byte per address, bit k-1 = output k", true,
       [](const Design&, const DesignImage& i, Channels& c) {
         dumps::WriteBinaryImage(i, c.Report());
       }},
      {"srec", 0, "the device image as Motorola S-records", true,
       [](const Design& d, const DesignImage& i, Channels& c) {
         dumps::WriteSRecords(i, d.store.fileName, c.Report());
       }},
      {"memh", 0, "the device image as a memory file for $readmemh", true,
       [](const Design& d, const DesignImage& i, Channels& c) {
         WriteMemoryFile(d, i, d.store.fileName, c.Report());
       }},
      {"truth-table", 'T', "the full truth table", true,
       [](const Design& d, const DesignImage& i, Channels& c) {
         ListTruthTable(d, i, Listing::kTruthTable, c);
       }},
      {"brief-table", 'B', "the brief truth table", true,
       [](const Design& d, const DesignImage& i, Channels& c) {
         ListTruthTable(d, i, Listing::kBriefTable, c);
       }},
      {"hex-table", 'A', "the hexadecimal table", true,
       [](const Design& d, const DesignImage& i, Channels& c) {
         // The three table listings share one function and differ only in the Listing value.
         ListTruthTable(d, i, Listing::kHexTable, c);
       }},
      {"simulation", 'S', "the function table report", false,
       [](const Design& d, const DesignImage&, Channels& c) { SimulateFunctionTable(d, c); }},
      {"echo", 'E', "the stored design", false,
       [](const Design& d, const DesignImage&, Channels& c) { EchoDesign(d.store, c.Report()); }},
      {"verilog", 0, "a Verilog module of the device, named after the design file", true,
       [](const Design& d, const DesignImage& i, Channels& c) {
         WriteVerilogModule(d, i, d.store.fileName, c.Report());
       }},
      {"verilog-testbench", 0, "a Verilog testbench of that module from the function table", true,
       [](const Design& d, const DesignImage& i, Channels& c) {
         // The function table is read anew for each write. This row also uses the image, so unlike
         // the value change dump it needs the flag set.
         WriteVerilogTestbench(d, i, ReadFunctionTable(d), d.store.fileName, c.Report());
       }},
      {"vcd", 0, "the function table simulated, as a value change dump", false,
       [](const Design& d, const DesignImage&, Channels& c) {
         WriteValueChangeDump(d, ReadFunctionTable(d), d.store.fileName, c.Report());
       }},
  };
  return formats;
}

void WriteFormat(const Format& format, const Design& design, DesignImage& image,
                 Channels& channels) {
  // A row whose flag is false gets the image as it is, possibly never evaluated, so a writer that
  // reads the image must have the flag set to true. Simulation and echo leave the parameter
  // unnamed and skip this work.
  if (format.readsWords) EvaluateDesignImage(design, image);
  format.write(design, image, channels);
}

const Format* FindFormat(std::string_view name) {
  for (const Format& format : Formats()) {
    // The match is exact, case included: "Intel-Hex" finds nothing and gives null.
    if (name == format.name) return &format;
  }
  return nullptr;
}

const Format* FindMenuFormat(char menuCode) {
  for (const Format& format : Formats()) {
    // Code 0 is refused because several rows carry it; without the test it would select "binary",
    // the first of them.
    if (menuCode != 0 && format.menuCode == menuCode) return &format;
  }
  return nullptr;
}

}  // namespace korvex
