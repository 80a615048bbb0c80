// The one load-and-accept routine: which designs may be assembled, the
// message of the first design error, and a new pass over the tables of an
// earlier one, which must not inherit its keyword lines.
#include "assembler/language/design_acceptance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/files/sink.h"

namespace korvex {
namespace {

std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::vector<std::string> kSample = {
    "KVR5P4", "SMALL SAMPLE", "", "", "; pins", ". INPUTS A B C D E", ". OUTPUTS O1 O2 O3 O4",
    "O1 = A * B", "O2 = C", "O3 = D", "O4 = E", "FUNCTION TABLE", "DESCRIPTION"};

// The sample with line n (from 1) replaced.
std::string SampleWith(size_t n, const std::string& line) {
  std::vector<std::string> lines = kSample;
  lines[n - 1] = line;
  return Text(lines);
}

// What the console shows after the loader's summary line.
std::string AfterSummary(const std::string& console) {
  const size_t at = console.find("(MAXIMUM 9999)\r\n");
  return at == std::string::npos ? console : console.substr(at + 16);
}

TEST(LoadAcceptedDesign, AcceptsOrNamesTheFirstDesignError) {
  const struct {
    const char* what;
    std::string text;
    bool accepted;
    std::string message;
  } cases[] = {
      {"the sample", Text(kSample), true, ""},
      {"no FUNCTION TABLE line", SampleWith(12, "FUNCTIONS"), false,
       "\n*** KEYWORD \"FUNCTION TABLE\" MISSING. ASSEMBLY TERMINATED\r\n\r\n"},
      {"no DESCRIPTION line", SampleWith(13, " DESCRIPTION"), false,
       "\n*** KEYWORD \"DESCRIPTION\" MISSING. ASSEMBLY TERMINATED\r\n\r\n"},
      {"a part type without counts", SampleWith(1, "KVR7P4"), false,
       "\nKVR PART TYPE KVR7P4  IS INCORRECT\r\n"},
      {"too many inputs", SampleWith(6, ". INPUTS A B C D E F"), false,
       "\n*** TOO MANY PIN NAMES IN INPUT PIN LIST ***\r\n\r\n"},
      // The loader's own message stands before its summary; nothing follows.
      {"too long", Text(kSample) + Text(std::vector<std::string>(260, "")), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto design = std::make_unique<Design>();
    platform::MemorySink console;
    EXPECT_EQ(LoadAcceptedDesign(c.text, *design, console), c.accepted);
    EXPECT_EQ(AfterSummary(console.bytes()), c.message);
  }
}

TEST(LoadAcceptedDesign, ANewPassFindsItsOwnKeywordLines) {
  auto design = std::make_unique<Design>();
  platform::MemorySink console;
  ASSERT_TRUE(LoadAcceptedDesign(Text(kSample), *design, console));
  // The same tables, a design without either keyword line.
  platform::MemorySink again;
  std::vector<std::string> lines(kSample.begin(), kSample.begin() + 11);
  EXPECT_FALSE(LoadAcceptedDesign(Text(lines), *design, again));
  EXPECT_EQ(AfterSummary(again.bytes()),
            "\n*** KEYWORD \"FUNCTION TABLE\" MISSING. ASSEMBLY TERMINATED\r\n\r\n");
  EXPECT_EQ(design->store.functionTableLine, 0);
  EXPECT_EQ(design->store.descriptionLine, 0);
}

}  // namespace
}  // namespace korvex
