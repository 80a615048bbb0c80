// The Verilog module of a design, judged by the real tools: stepped
// through every address by Icarus Verilog it gives exactly korvex's hex
// table; Verilator's lint and Yosys's synthesis accept it without a word.
#include "assembler/outputs/verilog_module.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/outputs/hdl_support.h"

namespace korvex {
namespace {

using testing::DesignFile;
using testing::TextLines;
using testing::RunTool;
using testing::ToolDirectory;

std::vector<DesignFile> AllDesigns() {
  std::vector<DesignFile> designs = testing::ExampleDesigns();
  for (DesignFile& file : testing::GeneratedDesigns()) designs.push_back(file);
  return designs;
}

// A testbench that connects the module's ports by position (inputs 1..n,
// then outputs 1..m) and prints "address data" for every address.
std::string Stepper(const std::string& module, int inputs, int outputs) {
  std::ostringstream text;
  text << "`timescale 1ns / 1ns\nmodule step;\n  reg [" << inputs - 1 << ":0] a;\n  wire [" << outputs - 1
       << ":0] d;\n  integer i;\n  " << module << " dut (";
  for (int i = 0; i < inputs; ++i) text << "a[" << i << "], ";
  for (int k = 0; k < outputs; ++k) text << "d[" << k << "]" << (k + 1 < outputs ? ", " : "");
  text << ");\n  initial for (i = 0; i < " << (1 << inputs)
       << "; i = i + 1) begin\n    a = i;\n    #1 $display(\"%0d %h\", i, d);\n  end\n"
       << "endmodule\n";
  return text.str();
}

// The A listing's lines as "address data", data in as many lower-case
// digits as the outputs take.
std::string HexTableWords(const std::string& listing, int outputs) {
  std::string words;
  for (const std::string& line : TextLines(listing)) {
    std::istringstream fields(line);
    std::string address, hexAddress, data, rest;
    if (!(fields >> address >> hexAddress >> data) || (fields >> rest)) continue;
    if (address.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string digits = data.substr(data.size() - (outputs + 3) / 4);
    for (char& c : digits) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words += address + " " + digits + "\n";
  }
  return words;
}

TEST(VerilogModule, SteppedThroughEveryAddressGivesTheHexTable) {
  for (const DesignFile& file : AllDesigns()) {
    SCOPED_TRACE(file.name);
    const auto design = testing::LoadedDesign(file);
    const int inputs = design->header.inputCount;
    const int outputs = design->header.outputCount;
    const std::string module = ModuleName(file.name);
    ToolDirectory dir;
    dir.Write("module.v", testing::ModuleText(*design, file.name));
    dir.Write("step.v", Stepper(module, inputs, outputs));
    const auto built = RunTool(dir, "iverilog -Wall -o step module.v step.v && vvp -n step");
    ASSERT_EQ(built.status, 0) << built.output;
    const std::vector<std::string> table =
        TextLines(HexTableWords(testing::ListingText(*design, 'A'), outputs));
    const std::vector<std::string> stepped = TextLines(built.output);
    ASSERT_EQ(table.size(), 1u << inputs);
    ASSERT_EQ(stepped.size(), table.size()) << built.output.substr(0, 400);
    for (std::size_t i = 0; i < table.size(); ++i) {
      ASSERT_EQ(stepped[i], table[i]) << "address " << i;
    }
  }
}

// The examples and a generated design of each input count: Verilator's
// strictest lint and a Yosys synthesis, both silent.
TEST(VerilogModule, LintAndSynthesisAcceptIt) {
  std::vector<DesignFile> designs = testing::ExampleDesigns();
  const std::vector<DesignFile> generated = testing::GeneratedDesigns();
  for (std::size_t i = 0; i < generated.size(); i += 2) designs.push_back(generated[i]);
  for (const DesignFile& file : designs) {
    SCOPED_TRACE(file.name);
    const auto design = testing::LoadedDesign(file);
    // The file is named after its module, as Verilator's lint expects.
    const std::string module = ModuleName(file.name);
    const std::string verilog = module + ".v";
    ToolDirectory dir;
    dir.Write(verilog, testing::ModuleText(*design, file.name));
    const auto lint = RunTool(dir, "verilator --lint-only -Wall " + verilog);
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "");
    const auto synth = RunTool(dir, "yosys -q -p 'read_verilog " + verilog + "; synth -top " +
                                        module + "'");
    EXPECT_EQ(synth.status, 0) << synth.output;
    EXPECT_EQ(synth.output, "");
  }
}

}  // namespace
}  // namespace korvex
