// The S operation on the designs of simulation_fixtures/: each design is
// loaded as korvex loads it and simulated with the report on the console;
// everything the run writes must equal NAME.console byte for byte.
#include "assembler/outputs/simulation.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "platform/files/sink.h"
#include "tests/assembler/korvex_run_support.h"

namespace korvex {
namespace {

using testing::LoadDesignText;
using testing::MatchesGolden;
using testing::ReadTestFile;

constexpr char kFixtures[] = "assembler/outputs/simulation_fixtures/";

struct Simulated {
  std::string console;
  std::string file;
};

// Loads the fixture design and runs S once; the report goes to the
// output file when toFile is set.
Simulated Simulate(const std::string& name, bool toFile) {
  auto design = std::make_unique<Design>();
  platform::MemorySink loading;
  EXPECT_TRUE(LoadDesignText(ReadTestFile(kFixtures + name + ".kvr"), *design, loading))
      << loading.bytes();
  platform::MemorySink console;
  platform::MemorySink file;
  Channels channels{console, toFile ? &file : nullptr};
  SimulateFunctionTable(*design, channels);
  return Simulated{console.bytes(), file.bytes()};
}

// Every case of the S operation, with the report on the console: passing
// and failing tables, the symbol checks, the vector count, the header
// forms and the four early stops.
class SimulationReport : public ::testing::TestWithParam<const char*> {};

TEST_P(SimulationReport, ConsoleMatchesGolden) {
  const std::string name = GetParam();
  EXPECT_TRUE(MatchesGolden(Simulate(name, false).console, kFixtures + name + ".console"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulationReport,
    ::testing::Values(
        "illustration",     // Q1 differs in the second vector
        "pass",             // names after the keyword, adjacent symbols
        "two_differences",  // two '?' in one vector, the count counts both
        "x_symbols",        // X in an input is L, X in an output stops
        "lower_case",       // 'h' is not a symbol
        "comment_line",     // not echoed, not counted; a trailing comment is
        "blank_line",       // counted as a vector: the dashed line's '-' is read
        "run_on",           // a short vector line takes the rest from the next
        "no_vectors",       // two dashed lines side by side
        "single_dashed",    // the one dashed line is echoed twice
        "inverted_header",  // /A1 and /Q1 hold the inverted signals
        "too_many_names",   // seven names for six listed pins
        "not_a_pin",        // B7 names no pin
        "output_first",     // outputs compared wherever they stand
        "named_twice",      // the later column of a pin decides
        "check_order",      // inputs are checked before outputs
        "blank_symbol",     // ':' followed by a blank leaves a blank symbol
        "no_table"),        // no dashed line between the keywords
    [](const ::testing::TestParamInfo<const char*>& info) {
      return std::string(info.param);
    });

// With the report in the output file the console gets only the notice,
// the progress dots and the messages; the report bytes are the same as on
// the console, apart from the messages.
TEST(SimulationToFile, ReportInFileNoticeAndDotsOnConsole) {
  const Simulated run = Simulate("illustration", true);
  EXPECT_EQ(run.console, "\nSIMULATING \r\n\r\n...");
  EXPECT_TRUE(MatchesGolden(run.file, std::string(kFixtures) + "illustration.console"));
}

TEST(SimulationToFile, BadSymbolMessageStaysOnConsole) {
  const Simulated run = Simulate("x_symbols", true);
  EXPECT_EQ(run.console,
            "\nSIMULATING \r\n\r\n..."
            "\nERROR SYMBOL ***X*** IN LINE   3 OF FUNCTION TABLE\r\n");
  EXPECT_EQ(run.file,
            "FUNCTION TABLE \r\nA0 A1 Q0 Q1 Q2 \r\n-------------- \r\n"
            "X  L  L  H  L\r\nH  X  H  H  H\r\n");
}

TEST(SimulationToFile, EarlyStopsWriteNothingToTheFile) {
  for (const char* name : {"no_table", "not_a_pin", "too_many_names"}) {
    const Simulated run = Simulate(name, true);
    EXPECT_EQ(run.file, "") << name;
  }
}

// A second run of S on the same design starts afresh: no count, level or
// mark is carried over.
TEST(SimulationRuns, SecondRunRepeatsTheFirst) {
  auto design = std::make_unique<Design>();
  platform::MemorySink loading;
  ASSERT_TRUE(LoadDesignText(ReadTestFile(std::string(kFixtures) + "two_differences.kvr"),
                             *design, loading));
  platform::MemorySink first;
  platform::MemorySink second;
  Channels firstChannels{first, nullptr};
  SimulateFunctionTable(*design, firstChannels);
  Channels secondChannels{second, nullptr};
  SimulateFunctionTable(*design, secondChannels);
  EXPECT_EQ(second.bytes(), first.bytes());
}

}  // namespace
}  // namespace korvex
