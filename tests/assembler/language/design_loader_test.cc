// The loader: line splitting, cleaning, keyword lines, the limits of the
// store and the console output, each as a table of cases.
#include "assembler/language/design_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/sink.h"

namespace korvex {
namespace {

// The stored lines, each with its separator blank.
std::vector<std::string> StoredLines(const DesignStore& store) {
  std::vector<std::string> lines;
  // Lines are numbered from 1, as are the characters in store.text.
  for (int n = 1; n <= store.lineCount; ++n) {
    // An offset is the number of characters stored before the line, so its first character stands
    // one further on. "ABC" as the first line has offset 0 and length 4 and occupies text[1] to
    // text[4], separator included.
    lines.emplace_back(&store.text[store.lineOffset[n] + 1], store.lineLength[n]);
  }
  return lines;
}

// Where each stored line stands in the file, as editors count lines (LF,
// CR LF and a lone CR end one) and columns: "line:columns before".
TEST(LoadDesign, KnowsTheFilePlaceOfEveryStoredLine) {
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> places;
  } cases[] = {
      {"CR LF", "A\r\n\r\nB\r\n", {"1:0", "2:0", "3:0"}},
      {"empty LF lines are not stored", "A\n\nB\n\n\nC\n", {"1:0", "3:0", "5:0", "6:0"}},
      {"LF at the very start", "\nA\n", {"2:0"}},
      {"form feed after a line end", "A\r\n\fB\r\n", {"1:0", "2:0", "2:1"}},
      {"form feed inside a line", "AB\fCD\n", {"1:0", "1:3"}},
      {"NUL bytes at a line start", std::string("A\n\0\0B\n", 7), {"1:0", "2:2"}},
      {"lone CR", "A\rB\r", {"1:0", "2:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DesignStore store;
    platform::MemorySink console;
    LoadDesign(c.file, store, console);
    // Collecting the places first lets one comparison check both their number and their values.
    std::vector<std::string> places;
    for (int n = 1; n <= store.lineCount; ++n) {
      places.push_back(std::to_string(store.fileLine[n]) + ":" +
                       std::to_string(store.fileColumnsBefore[n]));
    }
    EXPECT_EQ(places, c.places);
  }
}

// Expected lines include the separator blank. An empty line is stored as one blank plus the
// separator, so it appears as two blanks.
struct SplitCase {
  const char* what;
  std::string file;
  std::vector<std::string> lines;
};

TEST(LoadDesign, SplitsAndCleansLines) {
  // The longest text a line keeps; with its separator it takes 80 characters in the store.
  const std::string a79(79, 'a');
  const SplitCase cases[] = {
      {"CR LF", "ABC\r\nDE\r\n", {"ABC ", "DE "}},
      {"empty line", "A\r\n\r\nB\r\n", {"A ", "  ", "B "}},
      {"single LF", "A\nB\n", {"A ", "B "}},
      {"two LF end only one line", "A\n\nB\n", {"A ", "B "}},
      {"three LF add an empty line", "A\n\n\nB\n", {"A ", "  ", "B "}},
      {"CR CR adds an empty line", "A\r\rB\r", {"A ", "  ", "B "}},
      {"CR LF FF adds an empty line", "A\r\n\fB\r\n", {"A ", "  ", "B "}},
      {"form feed ends a line", "A\fB\f", {"A ", "B "}},
      {"LF at the very start is skipped", "\nA\r\n", {"A "}},
      {"second LF at the start is a line", "\n\nA\r\n", {"  ", "A "}},
      {"NUL ignored everywhere", std::string("A\0B\r\0\nC\r\n", 10), {"AB ", "C "}},
      {"last line without line end dropped", "A\r\nB", {"A "}},
      {"0x1A ends the file", "A\r\nB\x1a\r\nC\r\n", {"A "}},
      {"0x1A after a line end", "A\r\n\x1a" "B\r\n", {"A "}},
      {"TAB becomes one blank", "A\tB\r\n", {"A B "}},
      {"only TABs is an empty line", "\t\t\r\n", {"  "}},
      {"trailing blanks and TABs dropped", "AB \t  \r\n", {"AB "}},
      {"leading blanks kept", "  AB\r\n", {"  AB "}},
      {"79 significant columns", a79 + "\r\n", {a79 + " "}},
      {"column 80 and beyond dropped", a79 + "XYZ\r\n", {a79 + " "}},
      {"case and other bytes kept", "aB\x01\xff\r\n", {"aB\x01\xff "}},
      {"empty file", "", {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    DesignStore store;
    platform::MemorySink console;
    LoadDesign(c.file, store, console);
    EXPECT_EQ(StoredLines(store), c.lines);
    EXPECT_EQ(store.lineCount, static_cast<int>(c.lines.size()));
    // Lines must be packed without gaps: each offset is the sum of the lengths before it, and the
    // final sum is charCount. "ABC " and "DE " give offsets 0 and 4 and a count of 7.
    int offset = 0;
    for (int n = 1; n <= store.lineCount; ++n) {
      EXPECT_EQ(store.lineOffset[n], offset);
      offset += store.lineLength[n];
    }
    EXPECT_EQ(store.charCount, offset);
    // The opening message is 24 bytes long, and one dot for each line follows it. The summary
    // after the dots is left to the console test.
    EXPECT_EQ(console.bytes().substr(0, 24), "\nREADING INPUT FILE \r\n\r\n");
    EXPECT_EQ(console.bytes().substr(24, c.lines.size()), std::string(c.lines.size(), '.'));
  }
}

// Feeding single bytes puts a call boundary inside every CR LF pair, blank run and form feed
// sequence, so the loader must carry its state from one call to the next. The console output must
// match too, down to the summary.
TEST(LoadDesign, FeedsInPiecesLikeAWhole) {
  const std::string file = "KVR5P4\r\n\r\n\nA\tB  \r\n\fC\r\n";
  DesignStore whole;
  platform::MemorySink wholeConsole;
  LoadDesign(file, whole, wholeConsole);
  DesignStore pieces;
  platform::MemorySink piecesConsole;
  DesignLoader loader{pieces, piecesConsole};
  // The order is StartLoading once, any number of FeedDesignBytes calls, then FinishLoading once.
  StartLoading(loader);
  for (char byte : file) FeedDesignBytes(loader, std::string_view(&byte, 1));
  FinishLoading(loader);
  EXPECT_EQ(StoredLines(pieces), StoredLines(whole));
  EXPECT_EQ(piecesConsole.bytes(), wholeConsole.bytes());
}

// A keyword must start in column 1, and 0 means that no line matched. Only the start of the line
// is compared, so "DESCRIPTIONS" matches, and a repeated keyword does not replace the line number
// already recorded.
TEST(LoadDesign, KeywordLines) {
  struct Case {
    const char* what;
    std::string file;
    int functionTable;
    int description;
  };
  const Case cases[] = {
      {"both", "X\r\nFUNCTION TABLE\r\nDESCRIPTION\r\n", 2, 3},
      {"columns 9 11 13 not looked at", "FUNCTIONxTxBxE\r\nDESCRIPTIONS\r\n", 1, 2},
      {"indented not recognised", " FUNCTION TABLE\r\n DESCRIPTION\r\n", 0, 0},
      {"lower case not recognised", "function table\r\ndescription\r\n", 0, 0},
      {"after a comment mark", ";FUNCTION TABLE\r\n", 0, 0},
      {"first one recorded", "FUNCTION TABLE\r\nFUNCTION TABLE\r\nDESCRIPTION\r\n", 1, 3},
      {"text after the keyword", "FUNCTION TABLE A B Q\r\nDESCRIPTION: x\r\n", 1, 2},
      {"short line", "FUNCTION T\r\nDESCRIPTIO\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignStore store;
    platform::MemorySink console;
    LoadDesign(c.file, store, console);
    EXPECT_EQ(store.functionTableLine, c.functionTable);
    EXPECT_EQ(store.descriptionLine, c.description);
  }
}

TEST(LoadDesign, ConsoleProgressAndSummary) {
  DesignStore store;
  platform::MemorySink console;
  std::string file;
  // The 23 letters and the separator blank make 24 stored characters, so 42 lines give the 1008 in
  // the summary.
  for (int n = 0; n < 42; ++n) file += "ABCDEFGHIJKLMNOPQRSTUVW\r\n";  // 24 each
  LoadDesign(file, store, console);
  EXPECT_EQ(console.bytes(), "\nREADING INPUT FILE \r\n\r\n" + std::string(42, '.') +
                                 "\r\nKVR DESIGN FILE READ -    42 LINES  1008 CHARACTERS"
                                 " (MAXIMUM 9999)\r\n");

  // The store still holds the 42 lines from above; loading an empty file into it must start again
  // from zero.
  platform::MemorySink empty;
  LoadDesign("", store, empty);
  EXPECT_EQ(empty.bytes(),
            "\nREADING INPUT FILE \r\n\r\n"
            "\r\nKVR DESIGN FILE READ -     0 LINES     0 CHARACTERS (MAXIMUM 9999)\r\n");
}

TEST(LoadDesign, TooManyCharactersStopsStoringAndCountsOn) {
  // 126 lines of 79 stored characters are 9954; the 127th of 80 passes 9999.
  std::string file;
  for (int n = 0; n < 128; ++n) file += std::string(78, 'A') + "\r\n";
  DesignStore store;
  platform::MemorySink console;
  LoadDesign(file, store, console);
  EXPECT_TRUE(store.tooManyChars);
  EXPECT_FALSE(store.tooManyLines);
  // Lines are stored whole or not at all: a 127th line would bring 9954 to 10033, so storing ends
  // at 126 lines. The totals go on to cover all 128.
  EXPECT_EQ(store.lineCount, 126);
  EXPECT_EQ(store.charCount, 126 * 79);
  EXPECT_EQ(store.totalChars, 128 * 79);
  const std::string message = "\r\nTOO MANY CHARACTERS IN INPUT FILE\r\n";
  EXPECT_EQ(console.bytes(),
            "\nREADING INPUT FILE \r\n\r\n" + std::string(127, '.') + message + "." + message +
                "\r\nKVR DESIGN FILE READ -   128 LINES 10112 CHARACTERS (MAXIMUM 9999)\r\n");
}

TEST(LoadDesign, TooManyLinesStopsStoringAndCountsOn) {
  // Each CR ends an empty line of two stored characters, so 80502 bytes give 80502 lines and
  // 161004 characters. Both totals are beyond the range of a 16-bit counter.
  std::string file(251 * 2 + 40000 * 2, '\r');  // long files keep their full count
  DesignStore store;
  platform::MemorySink console;
  LoadDesign(file, store, console);
  EXPECT_TRUE(store.tooManyLines);
  // Only 250 * 2 = 500 characters are stored here; the flag is set because the running total
  // passes 9999.
  EXPECT_TRUE(store.tooManyChars);
  EXPECT_EQ(store.lineCount, 250);
  EXPECT_EQ(store.totalLines, 80502);
  EXPECT_EQ(store.totalChars, 161004);
  // Both numbers are right-aligned in six columns, so a six-digit character count touches the word
  // LINES. Only this part is searched for, as thousands of messages stand before it.
  EXPECT_NE(console.bytes().find("KVR DESIGN FILE READ - 80502 LINES161004 CHARACTERS"),
            std::string::npos);

  // Lines only: the lines message after each line past the 250th.
  DesignStore small;
  platform::MemorySink smallConsole;
  LoadDesign(std::string(252, '\r'), small, smallConsole);
  const std::string lines = "\r\nTOO MANY LINES IN INPUT FILE\r\n";
  EXPECT_EQ(smallConsole.bytes(),
            "\nREADING INPUT FILE \r\n\r\n" + std::string(251, '.') + lines + "." + lines +
                "\r\nKVR DESIGN FILE READ -   252 LINES   504 CHARACTERS (MAXIMUM 9999)\r\n");
  EXPECT_FALSE(small.tooManyChars);
}

TEST(CheckKeywords, Messages) {
  struct Case {
    const char* what;
    std::string file;
    bool ok;
    std::string console;
  };
  const Case cases[] = {
      {"both missing: function table first", "A\r\n", false,
       "\n*** KEYWORD \"FUNCTION TABLE\" MISSING. ASSEMBLY TERMINATED\r\n\r\n"},
      {"description missing", "FUNCTION TABLE\r\n", false,
       "\n*** KEYWORD \"DESCRIPTION\" MISSING. ASSEMBLY TERMINATED\r\n\r\n"},
      {"both present", "FUNCTION TABLE\r\nDESCRIPTION\r\n", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignStore store;
    // Loading writes to its own sink, so the console compared below holds only what CheckKeywords
    // prints.
    platform::MemorySink loading;
    LoadDesign(c.file, store, loading);
    platform::MemorySink console;
    // CheckKeywords depends on the line numbers that LoadDesign left in the store. It reports one
    // missing keyword at most, with FUNCTION TABLE tested first.
    EXPECT_EQ(CheckKeywords(store, console), c.ok);
    EXPECT_EQ(console.bytes(), c.console);
  }
}

}  // namespace
}  // namespace korvex
