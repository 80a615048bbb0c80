// The design header: part types and pin lists, as tables of cases.
#include "assembler/language/design_header.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cctype>
#include <string>
#include <vector>

#include "assembler/language/design_loader.h"
#include "platform/files/sink.h"

namespace korvex {
namespace {

// Joins the lines with CR LF and runs the real loader, so the header tests see text cleaned and
// packed as in a normal run. CR LF matters: an empty string then still becomes a stored line, and
// line numbers match positions in the vector. The loader's console output goes to a local sink and
// is dropped, leaving only header messages to compare.
DesignStore Load(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  DesignStore store;
  platform::MemorySink console;
  LoadDesign(text, store, console);
  return store;
}

// Keeps the padding blanks of the name, so a comparison also checks how the name is aligned.
std::string Text(const Name& name) { return std::string(name.begin(), name.end()); }

TEST(DecodePartType, PartTypes) {
  struct Case {
    std::vector<std::string> lines;
    bool ok;
    int inputs;
    int outputs;
    std::string console;
  };
  // A rejected type is reported with the four stored characters after "KVR", whatever they are.
  // For "KVR8Q4" they are "8Q4" and the separator blank, hence two blanks before IS; for "KVRX"
  // they are "X", the separator and "KV" from the next line.
  const Case cases[] = {
      {{"KVR12R8"}, true, 12, 8, ""},
      {{"KVR5P4"}, true, 5, 4, ""},
      {{"KVR8P4X"}, true, 8, 4, ""},
      {{"KVR9R8"}, true, 9, 8, ""},
      {{"KVR10P4"}, true, 10, 4, ""},
      {{"KVR11P8"}, true, 11, 8, ""},
      {{"DESIGN FOR A KVR8P4 PART"}, true, 8, 4, ""},
      {{"KVR13P4"}, false, 0, 0, "\nKVR PART TYPE KVR13P4 IS INCORRECT\r\n"},
      {{"KVR8Q4", "NEXT"}, false, 0, 0, "\nKVR PART TYPE KVR8Q4  IS INCORRECT\r\n"},
      {{"KVR8P6"}, false, 0, 0, "\nKVR PART TYPE KVR8P6  IS INCORRECT\r\n"},
      {{"KVR7P4"}, false, 0, 0, "\nKVR PART TYPE KVR7P4  IS INCORRECT\r\n"},
      {{"KVR 8P4"}, false, 0, 0, "\nKVR PART TYPE KVR 8P4 IS INCORRECT\r\n"},
      // The search stops at the first "KVR", even an invalid one.
      {{"KVRX", "KVR8P4"}, false, 0, 0, "\nKVR PART TYPE KVRX KV IS INCORRECT\r\n"},
      // A "KVR" in a comment is not the part type.
      {{"TITLE ;KVR5P4", "KVR8R8"}, true, 8, 8, ""},
      // Line 1 column 1 is tested before the first advance, so a ';' there
      // does not hide the rest of the line.
      {{";KVR5P4"}, true, 5, 4, ""},
      {{"X;KVR5P4", "KVR9P4"}, true, 9, 4, ""},
      {{"KVR5P4;X"}, true, 5, 4, ""},
      // No "KVR" at all: four blanks in place of the characters.
      {{"NO PART TYPE", "HERE"}, false, 0, 0, "\nKVR PART TYPE KVR     IS INCORRECT\r\n"},
      {{}, false, 0, 0, "\nKVR PART TYPE KVR     IS INCORRECT\r\n"},
      // The part type at the very end of the stored text.
      {{"KVR"}, false, 0, 0, "\nKVR PART TYPE KVR     IS INCORRECT\r\n"},
  };
  for (const Case& c : cases) {
    // The case without lines has no element 0 to show, so it needs a label of its own.
    SCOPED_TRACE(c.lines.empty() ? "(empty)" : c.lines[0]);
    const DesignStore store = Load(c.lines);
    DesignHeader header;
    platform::MemorySink console;
    EXPECT_EQ(DecodePartType(store, header, console), c.ok);
    EXPECT_EQ(console.bytes(), c.console);
    // Rejected rows hold 0 for both counts only as filler; the header is not examined after a
    // failure.
    if (c.ok) {
      EXPECT_EQ(header.inputCount, c.inputs);
      EXPECT_EQ(header.outputCount, c.outputs);
    }
  }
}

// One design for ReadPinLists and what it must leave in the header. Rows that must fail stop at
// the console text and leave the remaining members at their defaults, which are then not compared.
struct PinCase {
  const char* what;
  int inputCount;
  int outputCount;
  std::vector<std::string> fromLine5;
  bool ok;
  std::string console;
  std::vector<std::string> inputs = {};   // written names, '/' for polarity false
  std::vector<std::string> outputs = {};  // slots 13.. that were written
  int inputsListed = 0;
  // Can be smaller than outputs.size(): the name on the left of the first equation may be written
  // to the next slot before its equals sign shows that it is no list entry. ". OUT Q0", "Q1", "=
  // A" writes two names but counts one.
  int outputsListed = 0;
  int equationStartLine = 0;
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const PinCase& c, std::ostream* os) { *os << c.what; }

class ReadPinListsTest : public ::testing::TestWithParam<PinCase> {};

TEST_P(ReadPinListsTest, ReadsTheLists) {
  const PinCase& c = GetParam();
  std::vector<std::string> lines = {"KVR", "H2", "H3", "H4"};
  lines.insert(lines.end(), c.fromLine5.begin(), c.fromLine5.end());
  const DesignStore store = Load(lines);
  DesignHeader header;
  header.inputCount = static_cast<int16_t>(c.inputCount);
  header.outputCount = static_cast<int16_t>(c.outputCount);
  platform::MemorySink console;
  // Fatal on a mismatch, because the header checks below mean nothing when the result is not the
  // expected one.
  ASSERT_EQ(ReadPinLists(store, header, console), c.ok);
  EXPECT_EQ(console.bytes(), c.console);
  if (!c.ok) return;
  EXPECT_EQ(header.inputsListed, c.inputsListed);
  EXPECT_EQ(header.outputsListed, c.outputsListed);
  EXPECT_EQ(header.equationStartLine, c.equationStartLine);
  // Names are expected right-aligned in eight columns with the slash removed and kept as polarity:
  // "/B" must be stored as seven blanks and "B" with polarity false. A name in a case may have at
  // most eight characters besides the slash, or the padding length would wrap around.
  auto check = [&](int slot, const std::string& written) {
    const bool negated = written[0] == '/';
    const std::string bare = negated ? written.substr(1) : written;
    EXPECT_EQ(Text(header.pinNames[slot]), std::string(8 - bare.size(), ' ') + bare)
        << "slot " << slot;
    EXPECT_EQ(header.pinPolarity[slot], !negated) << "slot " << slot;
  };
  // Inputs fill the slots from 1 and outputs those from 13, whatever the number of inputs. A fifth
  // output name therefore lands in slot 13 + 4 = 17, as in the case with eight declared outputs
  // and four listed.
  for (size_t i = 0; i < c.inputs.size(); ++i) check(1 + static_cast<int>(i), c.inputs[i]);
  for (size_t k = 0; k < c.outputs.size(); ++k) check(13 + static_cast<int>(k), c.outputs[k]);
}

// Also expected when the input list never starts or never finds its closing period, not just when
// it holds too many names.
const std::string kTooManyInputs = "\n*** TOO MANY PIN NAMES IN INPUT PIN LIST ***\r\n\r\n";
// Likewise expected when the design ends before the output list is complete or before it has
// begun.
const std::string kTooManyOutputs = "\n*** TOO MANY PIN NAMES IN OUTPUT PIN LIST ***\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Lists, ReadPinListsTest,
    ::testing::Values(
        PinCase{"four outputs then the first equation", 5, 4,
                {"PINS . IN A B C D E", ". OUT O3 O2 O1 O0", "O3 = A*B"},
                true, "", {"A", "B", "C", "D", "E"}, {"O3", "O2", "O1", "O0"}, 5, 4, 7},
        PinCase{"fewer inputs closed by a lone period", 8, 4,
                {". IN A /B C", ". OUT Q0 Q1 Q2 Q3", "Q0 = A"},
                true, "", {"A", "/B", "C"}, {"Q0", "Q1", "Q2", "Q3"}, 3, 4, 7},
        PinCase{"eight declared four listed: the left side in slot 17", 5, 8,
                {". IN A B", ". OUT Q0 Q1 Q2 Q3", "Q0 = A"},
                true, "", {"A", "B"}, {"Q0", "Q1", "Q2", "Q3", "Q0"}, 2, 4, 7},
        PinCase{"first output followed by equals", 5, 4,
                {". IN A", ". OUT Q = A"}, true, "", {"A"}, {"Q"}, 1, 0, 6},
        PinCase{"left side on one line, equals on the next", 5, 4,
                {". IN A", ". OUT Q0", "Q1", "= A"},
                true, "", {"A"}, {"Q0", "Q1"}, 1, 1, 7},
        PinCase{"negated left side over two lines", 5, 4,
                {". IN A", ". OUT Q0", "/", "Q1 := A"},
                true, "", {"A"}, {"Q0", "/Q1"}, 1, 1, 8},
        PinCase{"output list closed by a lone period: the last name not counted", 5, 4,
                {". IN A", ". OUT Q0 Q1 .", "EQUATIONS", "Q0 = A"},
                true, "", {"A"}, {"Q0", "Q1"}, 1, 1, 6},
        PinCase{"commas between names", 5, 4,
                {". IN A,B,C", ". OUT Q0,Q1", "Q0 = A"},
                true, "", {"A", "B", "C"}, {"Q0", "Q1"}, 3, 2, 7},
        PinCase{"full output list then a comma after the extra symbol", 5, 4,
                {". IN A", ". OUT Q0 Q1 Q2 Q3 X,"}, true, "", {"A"},
                {"Q0", "Q1", "Q2", "Q3"}, 1, 4, 6},
        PinCase{"full output list then the left side", 5, 4,
                {". IN A", ". OUT Q0 Q1 Q2 Q3", "Q0 := A"}, true, "", {"A"},
                {"Q0", "Q1", "Q2", "Q3"}, 1, 4, 7},
        PinCase{"comments and text before the first period", 5, 4,
                {"; A . IN A COMMENT", "ANY TEXT . IN /X", ". OUT Q=X"}, true, "", {"/X"},
                {"Q"}, 1, 0, 7},
        PinCase{"input list of exactly the count without its period", 5, 4,
                {". IN A B C D E", "F . OUT Q0", "Q0 = A"}, false, kTooManyInputs},
        PinCase{"too many outputs", 5, 4,
                {". IN A", ". OUT Q0 Q1 Q2 Q3 Q4 Q5", "Q0 = A"}, false, kTooManyOutputs},
        PinCase{"no period after line 5", 5, 4, {"A B C"}, false, kTooManyInputs},
        PinCase{"design of fewer than five lines", 5, 4, {}, false, kTooManyInputs},
        PinCase{"input list runs off the end", 8, 4, {". IN A B"}, false, kTooManyInputs},
        PinCase{"nothing after the input list", 5, 4, {". IN A ."}, false,
                kTooManyOutputs},
        PinCase{"output list runs off the end", 5, 4, {". IN A", ". OUT Q0 Q1"}, false,
                kTooManyOutputs}),
    [](const ::testing::TestParamInfo<PinCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique. Two descriptions that differ only in punctuation or blanks would collide,
      // since each such character becomes one underscore.
      std::string name;
      for (const char ch : std::string(info.param.what)) {
        // The cast is needed because isalnum is undefined for negative char values.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

// ReadPinLists writes only the slots for which it reads a name. Here A goes to slot 1 and Q to
// slot 13, so the marks in slots 2 and 14 must survive, although five inputs and four outputs are
// declared. Code that reads the names cannot take an unwritten slot to be blank.
TEST(ReadPinLists, EntriesNotWrittenKeepEarlierContents) {
  const DesignStore store = Load({"KVR5P4", "", "", "", ". IN A", ". OUT Q = A"});
  DesignHeader header;
  header.inputCount = 5;
  header.outputCount = 4;
  header.pinNames[2].fill('Z');
  header.pinNames[14].fill('Y');
  platform::MemorySink console;
  ASSERT_TRUE(ReadPinLists(store, header, console));
  EXPECT_EQ(Text(header.pinNames[2]), "ZZZZZZZZ");
  EXPECT_EQ(Text(header.pinNames[14]), "YYYYYYYY");
}

}  // namespace
}  // namespace korvex
