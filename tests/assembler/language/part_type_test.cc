// The part type: the one reading of its counts, shared by the design
// header (which ignores what follows) and --part (which takes the whole
// text), and its written form.
#include "assembler/language/part_type.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

TEST(PartType, WrittenPartTypes) {
  struct Case {
    std::string text;
    bool exact;      // ParsePartType takes it
    bool counts;     // DecodePartCounts of what follows "KVR" takes it
    int inputs, outputs;
    char letter;
  };
  const Case cases[] = {
      {"KVR12P8", true, true, 12, 8, 'P'},  {"KVR5R4", true, true, 5, 4, 'R'},
      {"KVR9P8", true, true, 9, 8, 'P'},    {"KVR10R4", true, true, 10, 4, 'R'},
      {"KVR11P4", true, true, 11, 4, 'P'},  {"KVR8P4X", false, true, 8, 4, 'P'},
      {"KVR8P4 ", false, true, 8, 4, 'P'},  {"KVR13P4", false, false, 0, 0, 0},
      {"KVR8Q4", false, false, 0, 0, 0},    {"KVR8P6", false, false, 0, 0, 0},
      {"KVR 8P4", false, false, 0, 0, 0},   {"KVR7P4", false, false, 0, 0, 0},
      {"KVR1", false, false, 0, 0, 0},      {"KVR12P", false, false, 0, 0, 0},
      {"kvr8P4", false, true, 8, 4, 'P'},   {"", false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<PartType> exact = ParsePartType(c.text);
    EXPECT_EQ(exact.has_value(), c.exact);
    const std::optional<PartType> counts =
        DecodePartCounts(c.text.size() > 3 ? c.text.substr(3) : std::string());
    ASSERT_EQ(counts.has_value(), c.counts);
    if (!counts) continue;
    EXPECT_EQ(counts->inputs, c.inputs);
    EXPECT_EQ(counts->outputs, c.outputs);
    EXPECT_EQ(counts->letter, c.letter);
    if (exact) {
      EXPECT_EQ(PartTypeName(*exact), c.text);
    }
  }
}

}  // namespace
}  // namespace korvex
