// The device image as a $readmemh memory file: the bytes of two designs
// (a 4-output and an 8-output part) against goldens, written by korvex's
// command line.
#include <gtest/gtest.h>

#include <string>

#include "tests/assembler/korvex_run_support.h"

namespace korvex {
namespace {

const std::string kFixtures = "assembler/outputs/image_fixtures/";

TEST(MemoryFile, BytesOfTwoDesigns) {
  const struct {
    const char* design;
    const char* format;
    const char* golden;
  } cases[] = {
      {"gray.kvr", "memh", "gray.memh"},
      {"swap.kvr", "memh", "swap.memh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    const testing::KorvexRun run = testing::RunKorvex(
        "", {{c.design, testing::ReadTestFile(kFixtures + c.design)}}, {"-f", c.format, c.design});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    EXPECT_TRUE(testing::MatchesGolden(run.standardOutput, kFixtures + c.golden));
  }
}

}  // namespace
}  // namespace korvex
