// The S operation through the built korvex: the design is named at the
// prompts, S is answered at the menu, and what the operation wrote to the
// console, and to the output file when one was named, is compared byte
// for byte with the golden files of simulation_fixtures/.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/assembler/korvex_run_support.h"

namespace korvex {
namespace {

using testing::Escaped;
using testing::KorvexRun;
using testing::MatchesGolden;
using testing::ReadTestFile;
using testing::RunKorvex;

constexpr char kFixtures[] = "assembler/outputs/simulation_fixtures/";
constexpr char kMenuPrompt[] = "ENTER OPERATION CODE: ";
constexpr char kMenuStart[] = "\r\nE=ECHO INPUT";

// What the console showed between the menu answer S and the next menu.
std::string SimulationConsole(const std::string& console) {
  const std::size_t prompt = console.find(kMenuPrompt);
  if (prompt == std::string::npos) return "(no menu prompt)";
  const std::size_t start = prompt + sizeof kMenuPrompt - 1;
  const std::size_t end = console.find(kMenuStart, start);
  if (end == std::string::npos) return "(no menu after S)";
  return console.substr(start, end - start);
}

KorvexRun RunSimulation(const std::string& name, const std::string& outputFile) {
  const std::string design = name + ".kvr";
  return RunKorvex(design + "\r\n" + outputFile + "\r\nS\r\nQ\r\nN\r\n",
                   {{design, ReadTestFile(kFixtures + design)}});
}

struct DialogueCase {
  const char* name;
  bool toFile;
};

void PrintTo(const DialogueCase& c, std::ostream* os) {
  *os << c.name << (c.toFile ? " to file" : "");
}

class SimulationDialogue : public ::testing::TestWithParam<DialogueCase> {};

// With an output file the console shows the notice, the progress dots and
// the messages, and the file holds the page-eject line of S, the report,
// the page-eject line of Q and the closing fill. Without one the report
// shows on the console between the menus.
TEST_P(SimulationDialogue, ConsoleAndFileMatchGolden) {
  const DialogueCase& c = GetParam();
  const std::string name = c.name;
  const KorvexRun run = RunSimulation(name, c.toFile ? "REPORT.TXT" : "");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << Escaped(run.standardError);
  const std::string console = SimulationConsole(run.standardOutput);
  if (!c.toFile) {
    EXPECT_TRUE(MatchesGolden(console, kFixtures + name + ".console"))
        << Escaped(run.standardOutput);
    EXPECT_EQ(run.files.count("REPORT.TXT"), 0u);
    return;
  }
  EXPECT_TRUE(MatchesGolden(console, kFixtures + name + ".file_console"))
      << Escaped(run.standardOutput);
  ASSERT_EQ(run.files.count("REPORT.TXT"), 1u);
  EXPECT_TRUE(MatchesGolden(run.files.at("REPORT.TXT"), kFixtures + name + ".file"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulationDialogue,
    ::testing::Values(DialogueCase{"illustration", false},
                      DialogueCase{"illustration", true},  // dots and notice
                      DialogueCase{"x_symbols", true},     // stop: echo kept
                      DialogueCase{"no_table", false}),
    [](const ::testing::TestParamInfo<DialogueCase>& info) {
      return std::string(info.param.name) + (info.param.toFile ? "_to_file" : "");
    });

}  // namespace
}  // namespace korvex
