// Every form korvex writes and reads back, on two designs (a 4-output and
// an 8-output part): the bytes that the command line writes against
// goldens, and each golden recognised and read back as the design's
// image; the S0 record's name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/dumps/dump_form.h"
#include "assembler/dumps/s_records.h"
#include "assembler/engine/design_image.h"
#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/outputs/hdl_support.h"

namespace korvex::dumps {
namespace {

const std::string kFixtures = "assembler/dumps/fixtures/";

std::vector<uint8_t> ImageBytes(const Design& design) {
  const DeviceImage image = ComputeDesignImage(design).device;
  std::vector<uint8_t> bytes;
  for (int a = 0; a < image.addressCount; ++a) bytes.push_back(image.words[a] & 0xFF);
  return bytes;
}

TEST(DumpRoundTrip, EveryFormWrittenAndReadBack) {
  for (const char* name : {"gray", "swap"}) {
    const std::string designFile = std::string(name) + ".kvr";
    const std::string text = testing::ReadTestFile(kFixtures + designFile);
    const auto design = testing::LoadedDesign({designFile, text});
    const std::vector<uint8_t> image = ImageBytes(*design);
    for (DumpForm form : kDumpForms) {
      const std::string golden = kFixtures + name + "." + std::string(DumpFormName(form));
      SCOPED_TRACE(golden);
      const testing::KorvexRun run = testing::RunKorvex(
          "", {{designFile, text}}, {"-f", std::string(DumpFormName(form)), designFile});
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(run.standardError, "");
      EXPECT_TRUE(testing::MatchesGolden(run.standardOutput, golden));

      const std::string written = testing::ReadTestFile(golden);
      EXPECT_EQ(RecogniseDumpForm(written), form);
      const DumpReading reading = ReadDump(written, form, design->header.inputCount);
      ASSERT_TRUE(reading.ok) << "line " << reading.line << ": " << reading.reason;
      EXPECT_EQ(reading.image, image);
    }
  }
}

// The S0 record holds the last component of the design file's name, its
// first 64 characters, control characters as '?'.
TEST(DumpRoundTrip, TheHeaderRecordNamesTheDesignFile) {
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
}  // namespace korvex::dumps
