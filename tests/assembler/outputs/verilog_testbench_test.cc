// The testbench of a design's module, run by Icarus Verilog with the
// module: it passes where S passes, and where S finds differences it
// reports the same ones, at the lines of the design file, with S's verdict
// and a failing exit status. Verilator's lint finds nothing to warn of in
// any of them, and a few run under Verilator with Icarus Verilog's verdict.
#include "assembler/outputs/verilog_testbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/outputs/hdl_names.h"
#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/outputs/hdl_support.h"

namespace korvex {
namespace {

using testing::DesignFile;
using testing::TextLines;
using testing::RunTool;
using testing::ToolDirectory;

struct BenchRun {
  testing::ToolRun run;
  std::string report;  // S's report on the same design
};

// The module and the testbench of a design written into a directory, and
// the command words that name them for a simulator.
struct BenchFiles {
  ToolDirectory dir;
  std::string top;    // the testbench's module
  std::string files;  // "decoder.v decoder_testbench.v"
};

void WriteBench(const Design& design, const DesignFile& file, BenchFiles& bench) {
  const std::string module = ModuleName(file.name);
  bench.top = module + "_testbench";
  bench.files = module + ".v " + bench.top + ".v";
  bench.dir.Write(module + ".v", testing::ModuleText(design, file.name));
  bench.dir.Write(bench.top + ".v", testing::TestbenchText(design, file.name));
}

// Writes module and testbench, lints them as the manual page says (no
// warning at all), compiles and runs them under Icarus Verilog.
BenchRun RunBench(const DesignFile& file) {
  const auto design = testing::LoadedDesign(file);
  BenchFiles files;
  WriteBench(*design, file, files);
  const testing::ToolRun lint =
      RunTool(files.dir, "verilator --lint-only -Wall --timing --top-module " + files.top + " " + files.files);
  EXPECT_EQ(lint.status, 0) << file.name << ": " << lint.output;
  EXPECT_EQ(lint.output, "") << file.name;
  BenchRun bench;
  bench.run = RunTool(files.dir, "iverilog -Wall -o bench " + files.files + " && vvp -n bench");
  bench.report = testing::SimulationReport(*design);
  return bench;
}

// S's difference lines, its verdict or the message of an early stop, in
// their order.
std::vector<std::string> ReportFindings(const std::string& report) {
  std::vector<std::string> findings;
  for (const std::string& line : TextLines(report)) {
    for (const char* start : {"FUNCTION TABLE ERROR", "ERRORS IN", "PASS SIMULATION",
                              "ERROR SYMBOL", "FUNCTION TABLE MUST", "*** TOO MANY"}) {
      if (line.rfind(start, 0) == 0) findings.push_back(line);
    }
  }
  return findings;
}

// The testbench's difference lines without their "FILE:LINE: " place, and
// its verdict.
std::vector<std::string> BenchFindings(const std::string& output, const std::string& file) {
  std::vector<std::string> findings;
  for (const std::string& line : TextLines(output)) {
    if (line.rfind(file + ":", 0) == 0) {
      findings.push_back(line.substr(line.find(": ") + 2));
    } else if (line.rfind("ERRORS IN", 0) == 0 || line == "PASS SIMULATION") {
      findings.push_back(line);
    }
  }
  return findings;
}

TEST(VerilogTestbench, PassesOnTheExamples) {
  for (const DesignFile& file : testing::ExampleDesigns()) {
    SCOPED_TRACE(file.name);
    const BenchRun bench = RunBench(file);
    EXPECT_EQ(bench.run.status, 0) << bench.run.output;
    EXPECT_EQ(BenchFindings(bench.run.output, file.name),
              std::vector<std::string>{"PASS SIMULATION"});
  }
}

// Planted errors: an inverted pin in the header (/C for C), a column
// written with the pin list's '/', an X input, a comment line between
// vectors. The differences stand at the lines of their vectors.
TEST(VerilogTestbench, PlantedErrorsFailWithTheDifferencesOfTheSimulation) {
  const BenchRun bench = RunBench(testing::HdlFixture("planted.kvr"));
  EXPECT_NE(bench.run.status, 0);
  EXPECT_EQ(BenchFindings(bench.run.output, "planted.kvr"), ReportFindings(bench.report))
      << bench.run.output << bench.report;
  std::vector<std::string> places;
  for (const std::string& line : TextLines(bench.run.output)) {
    if (line.rfind("planted.kvr:", 0) == 0) places.push_back(line.substr(0, line.find(": ")));
  }
  EXPECT_EQ(places, (std::vector<std::string>{"planted.kvr:20", "planted.kvr:20",
                                              "planted.kvr:20", "planted.kvr:21"}))
      << bench.run.output;
}

// Generated designs whose tables expect random levels, and the designs of
// the S report's own cases (run-on vectors, comment lines, inverted and
// repeated header names, outputs before inputs, early stops): the
// testbench finds exactly the differences S finds, design by design, and
// passes exactly where S passes.
TEST(VerilogTestbench, TablesGiveTheDifferencesOfTheSimulation) {
  std::vector<DesignFile> designs = testing::GeneratedDesigns();
  for (const char* name :
       {"blank_line", "blank_symbol", "check_order", "comment_line", "illustration",
        "inverted_header", "lower_case", "named_twice", "no_table", "no_vectors", "not_a_pin",
        "output_first", "pass", "run_on", "single_dashed", "too_many_names",
        "two_differences", "x_symbols"}) {
    const std::string file = std::string(name) + ".kvr";
    designs.push_back(
        {file, testing::ReadTestFile("assembler/outputs/simulation_fixtures/" + file)});
  }
  for (const DesignFile& file : designs) {
    SCOPED_TRACE(file.name);
    const BenchRun bench = RunBench(file);
    const std::vector<std::string> expected = ReportFindings(bench.report);
    EXPECT_EQ(BenchFindings(bench.run.output, file.name), expected) << bench.run.output;
    const bool passes = !expected.empty() && expected.back() == "PASS SIMULATION";
    EXPECT_EQ(bench.run.status == 0, passes) << bench.run.output;
    EXPECT_EQ(bench.run.output.find("warning"), std::string::npos) << bench.run.output;
  }
}

// Where S computes what no device gives - an input that the table leaves
// out (C) read as neither level, an output without an equation (S) read
// as L under a column that inverts it - the testbench shows the device,
// and says so at each such vector.
TEST(VerilogTestbench, SaysWhereTheDeviceDiffersFromTheSimulation) {
  const DesignFile file = testing::HdlFixture("left_out.kvr");
  const auto design = testing::LoadedDesign(file);
  const std::string text = testing::TestbenchText(*design, file.name);
  std::vector<std::string> notes;
  for (const std::string& line : TextLines(text)) {
    if (line.find("differs from the simulation") != std::string::npos) notes.push_back(line);
  }
  EXPECT_EQ(notes, std::vector<std::string>(
                       2, "    // The device differs from the simulation here (S Q): the "
                          "simulation reads an input"));
  const BenchRun bench = RunBench(file);
  EXPECT_EQ(BenchFindings(bench.run.output, file.name),
            std::vector<std::string>{"PASS SIMULATION"});
  EXPECT_EQ(ReportFindings(bench.report).back(), "ERRORS IN FUNCTION TABLE =    4");
}

// A table that S stops in: the vectors before the stop are applied, then
// the testbench fails with S's message.
TEST(VerilogTestbench, ATableThatStopsFails) {
  const BenchRun bench = RunBench(testing::HdlFixture("stops.kvr"));
  EXPECT_NE(bench.run.status, 0);
  const std::vector<std::string> lines = TextLines(bench.run.output);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "stops.kvr: ERROR SYMBOL ***Z*** IN LINE   2 OF FUNCTION TABLE"),
            lines.end())
      << bench.run.output;
}

// Verilator builds the testbench into a program of its own, which gives
// the differences and the verdict of Icarus Verilog's run: on a design that
// passes, one whose table fails and one whose table stops. (Each build
// compiles C++: a few designs only.)
class VerilatorRun : public ::testing::TestWithParam<const char*> {};

TEST_P(VerilatorRun, GivesTheVerdictOfIcarusVerilog) {
  const std::string name = GetParam();
  const DesignFile file = name == "decoder.kvr" ? testing::ExampleDesigns().front() : testing::HdlFixture(name);
  ASSERT_EQ(file.name, name);
  const BenchRun icarus = RunBench(file);
  const auto design = testing::LoadedDesign(file);
  BenchFiles files;
  WriteBench(*design, file, files);
  const testing::ToolRun run =
      RunTool(files.dir, "verilator --binary --timing -j 2 --top-module " + files.top + " " + files.files +
                             " > build.out && obj_dir/V" + files.top);
  EXPECT_EQ(run.status == 0, icarus.run.status == 0) << run.output << icarus.run.output;
  EXPECT_EQ(BenchFindings(run.output, file.name), BenchFindings(icarus.run.output, file.name)) << run.output;
  EXPECT_FALSE(BenchFindings(run.output, file.name).empty()) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Designs, VerilatorRun, ::testing::Values("decoder.kvr", "planted.kvr", "stops.kvr"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return ModuleName(info.param);
                         });

}  // namespace
}  // namespace korvex
