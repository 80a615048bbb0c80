// The table of formats.
#include "assembler/frontend/formats.h"

#include <string>

#include "assembler/frontend/echo.h"
#include "assembler/outputs/function_table.h"
#include "assembler/outputs/memory_file.h"
#include "assembler/outputs/programming_data.h"
#include "assembler/outputs/s_records.h"
#include "assembler/outputs/simulation.h"
#include "assembler/outputs/truth_table.h"
#include "assembler/outputs/value_change_dump.h"
#include "assembler/outputs/verilog_module.h"
#include "assembler/outputs/verilog_testbench.h"

namespace korvex {

namespace {

// The device image as bytes: one per address, rising, bit k - 1 = output
// k, as the programming data holds it.
void WriteBinaryImage(const Design&, const DesignImage& designImage, Channels& channels) {
  const DeviceImage& image = designImage.device;
  std::string bytes(static_cast<size_t>(image.addressCount), '\0');
  for (int address = 0; address < image.addressCount; ++address) {
    bytes[static_cast<size_t>(address)] = static_cast<char>(image.words[address] & 0xFF);
  }
  channels.Report().Write(bytes);
}

}  // namespace

const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = {
      {"intel-hex", 'I', "Intel HEX programming data",
       [](const Design&, const DesignImage& i, Channels& c) {
         WriteProgrammingData(i, ProgrammingFormat::kIntelHex, c);
       }},
      {"ascii-hex", 'H', "ASCII hexadecimal programming data",
       [](const Design&, const DesignImage& i, Channels& c) {
         WriteProgrammingData(i, ProgrammingFormat::kAsciiHex, c);
       }},
      {"binary", 0, "the device image: a byte per address, bit k-1 = output k",
       WriteBinaryImage},
      {"srec", 0, "the device image as Motorola S-records",
       [](const Design& d, const DesignImage& i, Channels& c) {
         WriteSRecords(i, d.store.fileName, c.Report());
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
