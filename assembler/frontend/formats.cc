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

const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = {
      {"intel-hex", 'I', "Intel HEX programming data",
       [](const Design&, const DesignImage& i, Channels& c) {
         dumps::WriteProgrammingData(i, dumps::ProgrammingFormat::kIntelHex, c);
       }},
      {"ascii-hex", 'H', "ASCII hexadecimal programming data",
       [](const Design&, const DesignImage& i, Channels& c) {
         dumps::WriteProgrammingData(i, dumps::ProgrammingFormat::kAsciiHex, c);
       }},
      {"binary", 0, "the device image: a byte per address, bit k-1 = output k",
       [](const Design&, const DesignImage& i, Channels& c) {
         dumps::WriteBinaryImage(i, c.Report());
       }},
      {"srec", 0, "the device image as Motorola S-records",
       [](const Design& d, const DesignImage& i, Channels& c) {
         dumps::WriteSRecords(i, d.store.fileName, c.Report());
       }},
      {"memh", 0, "the device image as a memory file for $readmemh",
       [](const Design& d, const DesignImage& i, Channels& c) {
         WriteMemoryFile(d, i, d.store.fileName, c.Report());
       }},
      {"truth-table", 'T', "the full truth table",
       [](const Design& d, const DesignImage& i, Channels& c) {
         ListTruthTable(d, i, Listing::kTruthTable, c);
       }},
      {"brief-table", 'B', "the brief truth table",
       [](const Design& d, const DesignImage& i, Channels& c) {
         ListTruthTable(d, i, Listing::kBriefTable, c);
       }},
      {"hex-table", 'A', "the hexadecimal table",
       [](const Design& d, const DesignImage& i, Channels& c) {
         ListTruthTable(d, i, Listing::kHexTable, c);
       }},
      {"simulation", 'S', "the function table report",
       [](const Design& d, const DesignImage&, Channels& c) { SimulateFunctionTable(d, c); }},
      {"echo", 'E', "the stored design",
       [](const Design& d, const DesignImage&, Channels& c) { EchoDesign(d.store, c.Report()); }},
      {"verilog", 0, "a Verilog module of the device, named after the design file",
       [](const Design& d, const DesignImage& i, Channels& c) {
         WriteVerilogModule(d, i, d.store.fileName, c.Report());
       }},
      {"verilog-testbench", 0, "a Verilog testbench of that module from the function table",
       [](const Design& d, const DesignImage& i, Channels& c) {
         WriteVerilogTestbench(d, i, ReadFunctionTable(d), d.store.fileName, c.Report());
       }},
      {"vcd", 0, "the function table simulated, as a value change dump",
       [](const Design& d, const DesignImage&, Channels& c) {
         WriteValueChangeDump(d, ReadFunctionTable(d), d.store.fileName, c.Report());
       }},
  };
  return formats;
}

const Format* FindFormat(std::string_view name) {
  for (const Format& format : Formats()) {
    if (name == format.name) return &format;
  }
  return nullptr;
}

const Format* FindMenuFormat(char menuCode) {
  for (const Format& format : Formats()) {
    if (menuCode != 0 && format.menuCode == menuCode) return &format;
  }
  return nullptr;
}

}  // namespace korvex
