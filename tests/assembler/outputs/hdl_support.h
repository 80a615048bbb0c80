// Test support for the hardware-description formats: designs loaded from
// text, the three formats and the S report written in-process, generated
// designs, a scratch directory and the real tools (iverilog, vvp,
// verilator, yosys, vcd2fst) run in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assembler/design/design.h"
#include "tests/link/common/scratch_directory_support.h"

namespace korvex::testing {

// A design file's name and bytes.
struct DesignFile {
  std::string name;
  std::string text;
};

// The example designs and a set of generated Boolean designs of every
// part size, with pins in either polarity, short pin lists and a left
// side taken in as an extra output.
std::vector<DesignFile> ExampleDesigns();
std::vector<DesignFile> GeneratedDesigns();

// The design loaded as korvex loads it; fails the test when it does not
// load.
std::unique_ptr<Design> LoadedDesign(const DesignFile& file);

// What korvex writes for the design, in memory.
std::string ModuleText(const Design& design, const std::string& name);
std::string ListingText(const Design& design, char letter);  // T, B or A
// S's report and messages, as the console shows them.
std::string SimulationReport(const Design& design);
std::string TestbenchText(const Design& design, const std::string& name);
std::string DumpText(const Design& design, const std::string& name);

// A scratch directory holding the named files.
struct ToolDirectory {
  dortest::ScratchDirectory scratch;
  void Write(const std::string& name, const std::string& bytes) const {
    dortest::WriteBytes(scratch.File(name), bytes);
  }
};

// A command run by the shell in a directory: its exit status and what it
// wrote on standard output and standard error together.
struct ToolRun {
  int status = -1;
  std::string output;
};
ToolRun RunTool(const ToolDirectory& dir, const std::string& command);

// A design of tests/assembler/outputs/hdl_fixtures.
DesignFile HdlFixture(const std::string& name);

}  // namespace korvex::testing
