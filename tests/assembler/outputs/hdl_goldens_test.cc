// The bytes of the three hardware-description formats for one small
// design with planted function-table errors (goldens, LF line ends).
#include <gtest/gtest.h>

#include <string>

#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/outputs/hdl_support.h"

namespace korvex {
namespace {

TEST(HdlFormats, BytesOfThePlantedDesign) {
  const auto design = testing::LoadedDesign(testing::HdlFixture("planted.kvr"));
  const struct {
    const char* golden;
    std::string (*write)(const Design&, const std::string&);
  } formats[] = {
      {"planted.v", testing::ModuleText},
      {"planted_testbench.v", testing::TestbenchText},
      {"planted.vcd", testing::DumpText},
  };
  for (const auto& format : formats) {
    EXPECT_TRUE(testing::MatchesGolden(format.write(*design, "planted.kvr"),
                                       std::string("assembler/outputs/hdl_fixtures/") +
                                           format.golden));
  }
}

}  // namespace
}  // namespace korvex
