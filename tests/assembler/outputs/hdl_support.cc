// Test support for the hardware-description formats.
#include "tests/assembler/outputs/hdl_support.h"

#include <sys/wait.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "assembler/engine/design_image.h"
#include "assembler/outputs/function_table.h"
#include "assembler/outputs/simulation.h"
#include "assembler/outputs/truth_table.h"
#include "assembler/outputs/value_change_dump.h"
#include "assembler/outputs/verilog_module.h"
#include "assembler/outputs/verilog_testbench.h"
#include "platform/files/sink.h"
#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {
namespace {

// Designs come from here as text, and so does everything written from them, so that tests can
// compare strings. ExampleDesigns, GeneratedDesigns and HdlFixture supply named texts, and
// LoadedDesign turns one into a Design. The text functions then run one output each on that
// Design, computing its image or reading its function table anew where needed, and return the
// bytes collected in a MemorySink. RunTool stands apart: it runs a shell command in a scratch
// directory and returns its status and output.
constexpr int kInputCounts[] = {5, 8, 9, 10, 11, 12};

// One generated Boolean design: every listed output has an equation of
// random literals and operators, pins are declared in either polarity,
// and the function table names every listed pin (with its own choice of
// '/') over a few vectors whose expected levels are random, so that most
// tables fail in many places.
std::string GeneratedDesign(std::mt19937& random, int index, int inputs, int outputs,
                            int inputsListed, int outputsListed, bool extraOutput) {
  // Draws a number from 0 to n - 1; n must be positive. Taking the remainder of the raw generator
  // value, whose sequence the C++ standard fixes, gives the same designs with every standard
  // library. Each draw moves the shared generator on, so an added or removed call changes the rest
  // of this design and all later ones.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::string> in, out;
  std::vector<bool> inInverted, outInverted;
  for (int i = 0; i < inputsListed; ++i) {
    in.push_back("I" + std::to_string(i) + (pick(3) == 0 ? "X" : ""));
    inInverted.push_back(pick(3) == 0);
  }
  for (int k = 0; k < outputsListed; ++k) {
    out.push_back("Q" + std::to_string(k));
    outInverted.push_back(pick(3) == 0);
  }
  std::ostringstream text;
  text << "KVR" << inputs << (pick(2) ? 'P' : 'R') << outputs << "\r\n"
       << "GENERATED DESIGN " << index << "\r\nGENERATED\r\nREV A\r\n. INPUTS ";
  for (int i = 0; i < inputsListed; ++i) text << (inInverted[i] ? "/" : "") << in[i] << ' ';
  text << "\r\n. OUTPUTS";
  for (int k = 0; k < outputsListed; ++k) text << ' ' << (outInverted[k] ? "/" : "") << out[k];
  text << "\r\n";
  const char* operators[] = {" * ", " + ", " :+: ", " :*: "};
  auto equation = [&](const std::string& left) {
    // The '/' here is drawn independently of the one in the pin list, so equations occur in the
    // same and in the opposite polarity to their pin.
    text << (pick(4) == 0 ? "/" : "") << left << " =";
    const int literals = 1 + pick(5);
    for (int l = 0; l < literals; ++l) {
      if (l > 0) text << operators[pick(4)];
      // Inputs are drawn with repetition, so one may occur twice in an equation, even in both
      // polarities.
      text << ' ' << (pick(2) ? "/" : "") << in[pick(inputsListed)];
    }
    text << "\r\n";
  };
  // Goes before the equations of the listed outputs, as a left side that no pin list names. It
  // needs an output slot left free by a short list, which the caller sees to.
  if (extraOutput) equation("EXTRA");
  for (int k = 0; k < outputsListed; ++k) equation(out[k]);
  text << "FUNCTION TABLE\r\n";
  for (int i = 0; i < inputsListed; ++i) text << (pick(3) == 0 ? "/" : "") << in[i] << ' ';
  for (int k = 0; k < outputsListed; ++k) text << (pick(3) == 0 ? "/" : "") << out[k] << ' ';
  text << "\r\n----\r\n";
  // X is drawn for inputs only, as an X in an output column stops the reading of the table. The
  // outputs below get H or L.
  const char* inputSymbols = "LHX";
  for (int v = 0; v < 6; ++v) {
    for (int i = 0; i < inputsListed; ++i) text << inputSymbols[pick(3)] << ' ';
    for (int k = 0; k < outputsListed; ++k) text << (pick(2) ? 'H' : 'L') << ' ';
    text << "\r\n";
  }
  text << "----\r\nDESCRIPTION\r\nGENERATED FOR THE TESTS\r\n";
  return text.str();
}

}  // namespace

std::vector<DesignFile> ExampleDesigns() {
  std::vector<DesignFile> files;
  for (const char* name : {"decoder.kvr", "adder.kvr", "multiply_add.kvr"}) {
    files.push_back({name, ReadExample(name)});
  }
  return files;
}

std::vector<DesignFile> GeneratedDesigns() {
  // The seed is fixed, so every run works on the same twelve designs.
  std::mt19937 random(1515);
  std::vector<DesignFile> files;
  int index = 0;
  for (int inputs : kInputCounts) {
    for (int outputs : {4, 8}) {
      ++index;
      // The index runs from 1 to 12, with 4 outputs at odd and 8 at even numbers. Designs 3, 6, 9
      // and 12 list two inputs too few, and 4, 8 and 12 list 7 of 8 outputs, so design 12 is short
      // in both lists.
      const int inputsListed = index % 3 == 0 ? inputs - 2 : inputs;
      const int outputsListed = index % 4 == 0 ? outputs - 1 : outputs;
      // True for design 8 alone, which lists 7 of its 8 outputs and so has a slot for EXTRA.
      const bool extra = outputsListed < outputs && index % 8 == 0;
      files.push_back({"generated_" + std::to_string(index) + ".kvr",
                       GeneratedDesign(random, index, inputs, outputs, inputsListed,
                                       outputsListed, extra)});
    }
  }
  return files;
}

std::unique_ptr<Design> LoadedDesign(const DesignFile& file) {
  auto design = std::make_unique<Design>();
  platform::MemorySink console;
  // A failed load marks the test as failed but still returns the design, so callers get a non-null
  // pointer in either case.
  EXPECT_TRUE(LoadDesignText(file.text, *design, console)) << file.name << console.bytes();
  return design;
}

std::string ModuleText(const Design& design, const std::string& name) {
  platform::MemorySink out;
  WriteVerilogModule(design, ComputeDesignImage(design), name, out);
  return out.bytes();
}

std::string ListingText(const Design& design, char letter) {
  // Two sinks keep the listing apart from console messages; only the report is returned. Letters
  // other than T and B select the hex table.
  platform::MemorySink console, report;
  Channels channels{console, &report};
  ListTruthTable(design, ComputeDesignImage(design),
                 letter == 'T'   ? Listing::kTruthTable
                 : letter == 'B' ? Listing::kBriefTable
                                 : Listing::kHexTable,
                 channels);
  return report.bytes();
}

std::string SimulationReport(const Design& design) {
  platform::MemorySink console;
  // Without a report sink, the returned text is what the simulation writes to the console.
  Channels channels{console, nullptr};
  SimulateFunctionTable(design, channels);
  return console.bytes();
}

std::string TestbenchText(const Design& design, const std::string& name) {
  platform::MemorySink out;
  WriteVerilogTestbench(design, ComputeDesignImage(design), ReadFunctionTable(design), name,
                        out);
  return out.bytes();
}

std::string DumpText(const Design& design, const std::string& name) {
  platform::MemorySink out;
  WriteValueChangeDump(design, ReadFunctionTable(design), name, out);
  return out.bytes();
}

DesignFile HdlFixture(const std::string& name) {
  return {name, ReadTestFile("assembler/outputs/hdl_fixtures/" + name)};
}

ToolRun RunTool(const ToolDirectory& dir, const std::string& command) {
  // The braces apply the redirections to the whole command, and tool.out lands in the scratch
  // directory because cd comes first. Input from /dev/null gives a tool that waits for input an
  // end of file instead of a hang. The path must not contain a single quote, and the command must
  // not end in a semicolon, since one is added before the closing brace.
  const std::string line = "cd '" + dir.scratch.path() + "' && { " + command +
                           " ; } > tool.out 2>&1 < /dev/null";
  const int status = std::system(line.c_str());
  ToolRun run;
  // An end by signal is reported as shells do it, 128 plus the signal number: signal 9 gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = dortest::ReadBytes(dir.scratch.File("tool.out"));
  return run;
}

}  // namespace korvex::testing
