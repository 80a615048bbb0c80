// The scanner: names, operators, comments, line ends, lookups and the end
// of the stored text, each as a table of cases.
#include "assembler/language/scanner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cctype>
#include <string>
#include <vector>

#include "assembler/language/design_loader.h"
#include "platform/files/sink.h"

namespace korvex {
namespace {

// Each test stores a small design text with Load, sets a Scanner on it and compares what the
// scanner reports with a table. The scanner tests all begin with a Cursor at column 0 of a line,
// in front of its first character, and call Advance before the first ReadName. ReadNameTest
// follows names, polarity, flags and cursor through ordinary text, and the ScannerEndOfText tests
// do the same where the text or the store runs out. FindPin is tested apart from the scanner, on a
// pin table filled by hand.
DesignStore Load(const std::string& text) {
  DesignStore store;
  platform::MemorySink console;
  LoadDesign(text, store, console);
  return store;
}

std::string Text(const Name& name) { return std::string(name.begin(), name.end()); }

// The set flags other than blankSkipped, by name, in table order.
std::string SetFlags(const ScanFlags& f) {
  // The order of this table is the order of the words in the result, so it is part of what the
  // tests expect: "X := A" stops with two flags set and must spell "ColonEquals Equals", not the
  // reverse.
  const std::pair<bool, const char*> all[] = {
      {f.period, "Period"},         {f.slash, "Slash"},         {f.comma, "Comma"},
      {f.star, "Star"},             {f.plus, "Plus"},           {f.colonPlus, "ColonPlus"},
      {f.colonStar, "ColonStar"},   {f.colonEquals, "ColonEquals"},
      {f.dotPlus, "DotPlus"},       {f.dotMinus, "DotMinus"},   {f.dotStar, "DotStar"},
      {f.dotSlash, "DotSlash"},     {f.leftParen, "LeftParen"}, {f.rightParen, "RightParen"},
      {f.equals, "Equals"}};
  std::string out;
  for (const auto& [set, name] : all) {
    if (!set) continue;
    if (!out.empty()) out += ' ';
    out += name;
  }
  return out;
}

// One name read: the stored 8 characters, polarity, the flags it stopped
// on and where.
struct NameRead {
  // Right-aligned in 8 places with blanks in front: "Q0" is six blanks and Q0. Of a longer name
  // the last 8 characters stay.
  std::string name;
  bool polarity;
  std::string flags;
  // Counted from 1, as the place where the cursor rests once the name is read. In "A B" that is 3,
  // the B, because the blank has been passed; in "A.B" it is 2, the period itself. Column 0 with
  // the line after the last one means the text has ended.
  int column;
  int line;
};

struct ScanCase {
  const char* what;
  std::string text;
  std::vector<NameRead> reads;
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.what; }

class ReadNameTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ReadNameTest, ReadsNamesInOrder) {
  const ScanCase& c = GetParam();
  const DesignStore store = Load(c.text);
  Scanner scan(store, Cursor{0, 1});
  scan.Advance();
  // One scanner serves all reads of a case, so each read starts where the one before it stopped,
  // and a wrong stop shows up again in the next name. Text after the last listed read is not
  // checked: "A,B)" ends with the cursor on the parenthesis.
  for (size_t i = 0; i < c.reads.size(); ++i) {
    SCOPED_TRACE("read " + std::to_string(i + 1));
    const ScannedName read = scan.ReadName();
    EXPECT_EQ(Text(read.name), c.reads[i].name);
    EXPECT_EQ(read.polarity, c.reads[i].polarity);
    EXPECT_EQ(SetFlags(scan.flags()), c.reads[i].flags);
    EXPECT_EQ(scan.cursor().column, c.reads[i].column);
    EXPECT_EQ(scan.cursor().line, c.reads[i].line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReadNameTest,
    ::testing::Values(
        ScanCase{"long name keeps its last 8", "ABCDEFGHIJ\r\n",
                 {{"CDEFGHIJ", true, "", 0, 2}}},
        ScanCase{"short name right-aligned", "Q0\r\n", {{"      Q0", true, "", 0, 2}}},
        ScanCase{"slash inside a name", "A/B\r\n", {{"     A/B", true, "", 0, 2}}},
        ScanCase{"slash then blank", "/ A\r\n", {{"       A", false, "", 0, 2}}},
        ScanCase{"double slash", "//A\r\n", {{"      /A", false, "", 0, 2}}},
        ScanCase{"blank separates", "A B\r\n",
                 {{"       A", true, "", 3, 1}, {"       B", true, "", 0, 2}}},
        ScanCase{"names on two lines", "AB\r\nCD\r\n",
                 {{"      AB", true, "", 1, 2}, {"      CD", true, "", 0, 3}}},
        ScanCase{"comment glued to the name joins the next line", "AB;note\r\nCD\r\n",
                 {{"    ABCD", true, "", 0, 3}}},
        ScanCase{"comment after a blank", "AB ;note\r\nCD\r\n",
                 {{"      AB", true, "", 1, 2}, {"      CD", true, "", 0, 3}}},
        ScanCase{"colon plus takes three characters", "A :+: B\r\n",
                 {{"       A", true, "ColonPlus", 5, 1}, {"       B", true, "", 0, 2}}},
        ScanCase{"colon equals", "X := A\r\n",
                 {{"       X", true, "ColonEquals Equals", 4, 1},
                  {"       A", true, "", 0, 2}}},
        ScanCase{"dot plus loses the third character", "X .+B C\r\n",
                 {{"       X", true, "DotPlus", 5, 1}, {"       C", true, "", 0, 2}}},
        ScanCase{"lone period", "A.B\r\n",
                 {{"       A", true, "Period", 2, 1}, {"       B", true, "", 0, 2}}},
        ScanCase{"colon before a name character is dropped", "A:B\r\n",
                 {{"      AB", true, "", 0, 2}}},
        ScanCase{"delimiter where a name is expected", "X = (A\r\n",
                 {{"       X", true, "Equals", 3, 1}, {"      (A", true, "", 0, 2}}},
        ScanCase{"star and plus", "A*B+C\r\n",
                 {{"       A", true, "Star", 2, 1},
                  {"       B", true, "Plus", 4, 1},
                  {"       C", true, "", 0, 2}}},
        ScanCase{"comma and parentheses", "A,B)\r\n",
                 {{"       A", true, "Comma", 2, 1}, {"       B", true, "RightParen", 4, 1}}},
        ScanCase{"dotted operators", "A .* B ./ C .- D\r\n",
                 {{"       A", true, "DotStar", 5, 1},
                  {"       B", true, "DotSlash", 10, 1},
                  {"       C", true, "DotMinus", 15, 1},
                  {"       D", true, "", 0, 2}}},
        ScanCase{"colon star at a line end takes the separator as third", "A :*\r\nB C\r\n",
                 {{"       A", true, "ColonStar", 5, 1}, {"       B", true, "", 3, 2}}},
        ScanCase{"case is kept", "ab\r\n", {{"      ab", true, "", 0, 2}}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) {
      std::string name;
      for (const char ch : std::string(info.param.what)) {
        // Test names may hold only letters, digits and underscores, so blanks become '_'. Two
        // descriptions that differ only in such characters would give the same name, which
        // googletest refuses. The cast is needed because isalnum is undefined for negative char
        // values.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

// The end of the stored text: the cursor rests after the last line, only
// BlankSkipped is set, and a name read there is 8 blanks.
TEST(ScannerEndOfText, CursorRestsAfterTheLastLine) {
  struct Case {
    const char* what;
    std::string text;
    // Calls of Advance made before the checks, enough to bring the cursor past the last line.
    int advances;
  };
  const Case cases[] = {
      {"empty store", "", 1},
      {"one name then off the end", "A\r\n", 3},
      {"comment lines only", ";x\r\n;y\r\n", 2},
      {"full store of 250 lines", std::string(250 * 2, '\r'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignStore store = Load(c.text);
    Scanner scan(store, Cursor{0, 1});
    for (int i = 0; i < c.advances; ++i) scan.Advance();
    // The end has to be a resting place: the ReadName in each pass must leave cursor and flags as
    // they were, or the checks at the top of the next pass fail.
    for (int again = 0; again < 3; ++again) {
      EXPECT_TRUE(scan.AtEnd());
      EXPECT_EQ(scan.cursor().line, store.lineCount + 1);
      EXPECT_EQ(scan.cursor().column, 0);
      EXPECT_TRUE(scan.flags().blankSkipped);
      EXPECT_EQ(SetFlags(scan.flags()), "");
      const ScannedName read = scan.ReadName();
      EXPECT_EQ(Text(read.name), "        ");
      EXPECT_TRUE(read.polarity);
    }
  }
}

TEST(ScannerEndOfText, OperatorsOnTheLastLineNeverReadPastTheStore) {
  // The text fills the store to its last position, so a read one past it
  // would leave the table.
  std::string text;
  // The lengths are worked out for a store that keeps one separator per line end: 126 lines of 78
  // + 1 make 9954, and the last line adds 42 + 2 + 1 = 45, giving 9999. A change to any length
  // here must keep that sum.
  for (int n = 0; n < 126; ++n) text += std::string(78, 'A') + "\r\n";
  text += std::string(42, 'B') + " .\r\n";
  const DesignStore store = Load(text);
  // These two checks stop the test when they fail, since with a truncated or shorter text the
  // reads below would no longer touch the last position.
  ASSERT_FALSE(DesignTruncated(store));
  ASSERT_EQ(store.charCount, 9999);
  // Starting at column 0 of the last line spares reading the 126 lines before it.
  Scanner scan(store, Cursor{0, store.lineCount});
  scan.Advance();
  // Reads the run of B and stops on the period, the last character but one in the store. The next
  // read has to move on from there with only the separator left.
  scan.ReadName();
  EXPECT_TRUE(scan.flags().period);
  scan.ReadName();
  EXPECT_TRUE(scan.AtEnd());
}

TEST(FindPin, LowestMatchingSlotOrMessage) {
  NameTable pins;
  for (Name& n : pins) n.fill('\0');
  // Builds a name as the scanner stores it, right-aligned over blanks: "ZZ" goes to places 6 and
  // 7. The text must not exceed 8 characters, or the index would wrap below zero.
  auto stored = [](const std::string& s) {
    Name n;
    n.fill(' ');
    for (size_t i = 0; i < s.size(); ++i) n[8 - s.size() + i] = s[i];
    return n;
  };
  // A stands in slots 3 and 20, so the expected 3 shows that the lowest slot wins.
  pins[3] = stored("A");
  pins[13] = stored("Q");
  pins[20] = stored("A");
  struct Case {
    std::string symbol;
    int slot;
    // The message gives the name at its full width of 8 after one blank, hence eight blanks before
    // q and seven before ZZ. A match writes nothing. Slot 0 is the answer for no match, and lower
    // case q does not match Q.
    std::string console;
  };
  const Case cases[] = {
      {"A", 3, ""},
      {"Q", 13, ""},
      {"q", 0, "\nERROR SYMBOL =        q\r\n"},
      {"ZZ", 0, "\nERROR SYMBOL =       ZZ\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    platform::MemorySink console;
    EXPECT_EQ(FindPin(pins, stored(c.symbol), console), c.slot);
    EXPECT_EQ(console.bytes(), c.console);
  }
  // Unfilled slots hold NULs, which no scanned name equals.
  platform::MemorySink console;
  Name nuls;
  nuls.fill(' ');
  EXPECT_EQ(FindPin(pins, nuls, console), 0);
}

}  // namespace
}  // namespace korvex
