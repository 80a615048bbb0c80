// The device image as S-records and as a $readmemh memory file: the bytes
// of two designs (a 4-output and an 8-output part) against goldens,
// written by korvex's command line; the S0 record's name.
#include <gtest/gtest.h>

#include <string>

#include "assembler/engine/design_image.h"
#include "assembler/outputs/s_records.h"
#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/outputs/hdl_support.h"

namespace korvex {
namespace {

const std::string kFixtures = "assembler/outputs/image_fixtures/";

TEST(ImageFormats, BytesOfTwoDesigns) {
  const struct {
    const char* design;
    const char* format;
    const char* golden;
  } cases[] = {
      {"gray.kvr", "srec", "gray.srec"},
      {"gray.kvr", "memh", "gray.memh"},
      {"swap.kvr", "srec", "swap.srec"},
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

// The S0 record holds the last component of the design file's name, its
// first 64 characters, control characters as '?'.
TEST(ImageFormats, TheHeaderRecordNamesTheDesignFile) {
  const auto design =
      testing::LoadedDesign({"gray.kvr", testing::ReadTestFile(kFixtures + "gray.kvr")});
  const struct {
    std::string designFile;
    std::string header;
  } cases[] = {
      {"designs/old/gray.kvr", "S00B0000677261792E6B7672C0"},
      {"tab\there.kvr", "S00F00007461623F686572652E6B767255"},
      {"dir/" + std::string(70, 'A'), "S0430000" + [] {
         std::string digits;
         for (int i = 0; i < kSRecordNameLength; ++i) digits += "41";
         return digits;
       }() + "7C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designFile);
    platform::MemorySink out;
    WriteSRecords(ComputeDesignImage(*design), c.designFile, out);
    EXPECT_EQ(out.bytes().substr(0, out.bytes().find("\r\n")), c.header);
  }
}

}  // namespace
}  // namespace korvex
