// The menu's T, B, A, I and H through the built korvex, byte for byte:
// the output file holds each operation after its page-eject line, exactly
// as the in-process goldens of the same design, then the closing fill;
// the console holds the notices and progress dots. Without an output file
// the same bytes go to the console.
#include <gtest/gtest.h>

#include <string>

#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {
namespace {

constexpr char kPageEject[] = "\x0C\r\n";

std::string Golden(const std::string& name) {
  return ReadTestFile("assembler/outputs/fixtures/" + name);
}

std::string ClosingFill(size_t written) {
  if (written % 128 == 0 && written > 0) return "";
  const size_t rest = 128 - written % 128;
  return "\x1A" + std::string(rest - 1, '\0');
}

TEST(KorvexOutputsTest, AllOperationsIntoTheOutputFile) {
  const KorvexRun run =
      RunKorvex("SMALL.KVR\nSMALL.LST\nT\nB\nA\nI\nH\nQ\nN\n",
                {{"SMALL.KVR", Golden("small.kvr")}});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  ASSERT_EQ(run.files.count("SMALL.LST"), 1u);

  std::string expected;
  for (const char* name : {"small_T.txt", "small_B.txt", "small_A.txt", "small_I.txt",
                           "small_H.txt"}) {
    expected += kPageEject + Golden(name);
  }
  expected += kPageEject;  // the Q answer
  expected += ClosingFill(expected.size());
  EXPECT_EQ(Escaped(run.files.at("SMALL.LST")), Escaped(expected));

  // On the console: the notice and 8 evaluator dots for each listing, the
  // notice and 32 + 8 dots for each programming format, in menu order.
  const std::string listing = "\nGENERATING TRUTH TABLE \r\n\r\n" + std::string(8, '.');
  const std::string programming = "\nGENERATING PROGRAMMING FORMAT\r\n\r\n" + std::string(40, '.');
  size_t at = 0;
  for (const std::string& part : {listing, listing, listing, programming, programming}) {
    const size_t found = run.standardOutput.find(part + "\r\n", at);
    ASSERT_NE(found, std::string::npos) << Escaped(run.standardOutput.substr(at));
    at = found + part.size();
  }
}

TEST(KorvexOutputsTest, ListingsToTheConsoleWithoutOutputFile) {
  const KorvexRun run = RunKorvex("SMALL.KVR\n\nT\nH\nQ\nN\n",
                                  {{"SMALL.KVR", Golden("small.kvr")}});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  const size_t table = run.standardOutput.find(Golden("small_T.txt"));
  ASSERT_NE(table, std::string::npos) << Escaped(run.standardOutput);
  // The ASCII hex framing bytes STX SOH and ETX go to the console as they are.
  EXPECT_NE(run.standardOutput.find(Golden("small_H.txt"), table), std::string::npos);
  EXPECT_EQ(run.standardOutput.find("GENERATING"), std::string::npos);
  EXPECT_EQ(run.files.size(), 1u);  // no output file was created
}

}  // namespace
}  // namespace korvex::testing
