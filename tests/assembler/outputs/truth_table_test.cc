// The listings T, B and A: the worked listing starts, byte-exact goldens
// of a small design with and without an output file, the widest part,
// the brief table's restrictions and the check sums.
#include "assembler/outputs/truth_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assembler/outputs/listing_support.h"

namespace korvex::testing {
namespace {

// Five inputs and four outputs; address 1 gives the outputs H H L L.
StoredDesign WorkedDesign() {
  return MakeListingDesign({"KVR5P4", "", "", "", ". X A0 A1 A2 A3 A4 . Y O1 O2 O3 O4",
                            "O1 = A0", "O2 = A0", "O3 = A1", "O4 = A2 * A3",
                            "FUNCTION TABLE", "DESCRIPTION"},
                           {"A0", "A1", "A2", "A3", "A4"}, {"O1", "O2", "O3", "O4"}, 6, 5, 4);
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

TEST(TruthTableTest, WorkedStartOfTheFullTable) {
  StoredDesign stored = WorkedDesign();
  RunOperation(stored, 'T');
  // Design line 3 (empty), then line 5, then the table.
  const std::string start =
      "  \r\n"
      ". X A0 A1 A2 A3 A4 . Y O1 O2 O3 O4 \r\n"
      " ADD   A0 A1 A2 A3 A4  O1 O2 O3 O4\r\n"
      "-----------------------------------\r\n"
      "   0   L  L  L  L  L   L  L  L  L\r\n"
      "   1   H  L  L  L  L   H  H  L  L\r\n";
  EXPECT_EQ(stored.console.bytes().substr(0, start.size()), start);
}

TEST(TruthTableTest, WorkedStartOfTheHexTable) {
  StoredDesign stored = WorkedDesign();
  RunOperation(stored, 'A');
  const std::vector<std::string> lines = Lines(stored.console.bytes());
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2], " ADD      HEX ADDRESS      HEX DATA");
  EXPECT_EQ(lines[3], "------------------------------------");
  EXPECT_EQ(lines[4], "   0          000            0000");
  EXPECT_EQ(lines[5], "   1          001            0003");
  // Three address digits and four data digits even for five inputs.
  EXPECT_EQ(lines[4 + 31], "  31          01F            000F");
}

// The small design's listings, byte for byte. With an output file the
// listing goes there and the console shows the notice and the progress
// marks; without one, everything goes to the console.
TEST(TruthTableTest, SmallDesignListingsMatchGoldens) {
  for (char letter : {'T', 'B', 'A'}) {
    const std::string name = std::string("small_") + letter + ".txt";
    StoredDesign toConsole = SmallDesign();
    RunOperation(toConsole, letter);
    EXPECT_TRUE(MatchesGolden(toConsole.console.bytes(), name));

    StoredDesign toFile = SmallDesign();
    toFile.toFile = true;
    RunOperation(toFile, letter);
    EXPECT_EQ(toFile.file.bytes(), toConsole.console.bytes()) << letter;
    EXPECT_EQ(toFile.console.bytes(), "\nGENERATING TRUTH TABLE \r\n\r\n" + std::string(8, '.'))
        << letter;
  }
}

// Twelve inputs and eight outputs, every output always 'H': 4096 lines,
// labels up to AB, a header of 67 characters under a rule of 68, and the
// sum 4096 times 255 reduced modulo 65536.
TEST(TruthTableTest, WidestPartAllHighSumsToF000) {
  std::vector<std::string> inputs, outputs;
  std::vector<std::string> lines = {"KVR12P8", "", "", "", ". IN . OUT"};
  for (int i = 0; i < 12; ++i) inputs.push_back("I" + std::to_string(i));
  for (int k = 1; k <= 8; ++k) {
    outputs.push_back("O" + std::to_string(k));
    lines.push_back("O" + std::to_string(k) + " = I0 + /I0");
  }
  lines.insert(lines.end(), {"FUNCTION TABLE", "DESCRIPTION"});
  for (char letter : {'T', 'A'}) {
    StoredDesign stored = MakeListingDesign(lines, inputs, outputs, 6, 12, 8);
    RunOperation(stored, letter);
    const std::vector<std::string> got = Lines(stored.console.bytes());
    ASSERT_EQ(got.size(), 2u + 2u + 4096u + 1u + 1u) << letter;
    EXPECT_EQ(got.back(), "\nHEX CHECK SUM = 0F000") << letter;
    EXPECT_EQ(got[got.size() - 2], got[3]) << letter;
    if (letter == 'T') {
      EXPECT_EQ(got[2],
                " ADD   A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB  O1 O2 O3 O4 O5 O6 O7 O8");
      EXPECT_EQ(got[2].size(), 67u);
      EXPECT_EQ(got[3], std::string(68, '-'));
      EXPECT_EQ(got[4 + 4095],
                "4095   H  H  H  H  H  H  H  H  H  H  H  H   H  H  H  H  H  H  H  H");
    } else {
      EXPECT_EQ(got[4 + 4095], "4095          FFF            00FF");
    }
  }
}

// The brief table covers the named pins only: 3 of 8 inputs and 2 of 4
// outputs give 8 lines, a header of 22 characters and a rule of 23.
TEST(TruthTableTest, BriefTableCoversTheNamedPins) {
  StoredDesign stored = MakeListingDesign(
      {"KVR8P4", "", "", "", ". IN A B C . OUT P Q", "P = A * B", "Q = C + A",
       "FUNCTION TABLE", "DESCRIPTION"},
      {"A", "B", "C"}, {"P", "Q"}, 6, 8, 4);
  RunOperation(stored, 'B');
  const std::string expected =
      "  \r\n"
      ". IN A B C . OUT P Q \r\n"
      " ADD   A0 A1 A2  O1 O2\r\n"
      "-----------------------\r\n"
      "   0   L  L  L   L  L\r\n"
      "   1   H  L  L   L  H\r\n"
      "   2   L  H  L   L  L\r\n"
      "   3   H  H  L   H  H\r\n"
      "   4   L  L  H   L  H\r\n"
      "   5   H  L  H   L  H\r\n"
      "   6   L  H  H   L  H\r\n"
      "   7   H  H  H   H  H\r\n"
      "-----------------------\r\n"
      "\nPARTIAL HEX CHECK SUM = 0000E\r\n";
  EXPECT_EQ(stored.console.bytes(), expected);
}

// A brief table of a design whose output list names no pin: input columns
// only, a header that ends with a blank, and a sum of 0.
TEST(TruthTableTest, BriefTableWithoutNamedOutputs) {
  StoredDesign stored = MakeListingDesign(
      {"KVR5P4", "", "", "", ". IN A B . OUT", "Q = A", "FUNCTION TABLE", "DESCRIPTION"},
      {"A", "B"}, {"Q"}, 6, 5, 4);
  // As the header reader leaves it: the first equation's left side in the
  // first output slot, not counted as a listed output.
  stored.design.header.outputsListed = 0;
  RunOperation(stored, 'B');
  const std::vector<std::string> got = Lines(stored.console.bytes());
  ASSERT_EQ(got.size(), 2u + 2u + 4u + 1u + 1u) << stored.console.bytes();
  EXPECT_EQ(got[2], " ADD   A0 A1 ");
  EXPECT_EQ(got[3], "--------------");
  EXPECT_EQ(got[7], "   3   H  H ");
  EXPECT_EQ(got.back(), "\nPARTIAL HEX CHECK SUM = 00000");
}

// The header echo: line 3 and lines 5 up to the line before the equations,
// as stored; lines 1, 2 and 4 are left out even when they hold text.
TEST(TruthTableTest, HeaderEchoSkipsLinesOneTwoAndFour) {
  StoredDesign stored = SmallDesign();
  RunOperation(stored, 'T');
  const std::string echo =
      "MIXED OPERATORS \r\n"
      "; pins of the sample \r\n"
      ". INPUTS A B C D E \r\n"
      ". OUTPUTS O1 /O2 O3 O4 \r\n"
      " ADD ";
  EXPECT_EQ(stored.console.bytes().substr(0, echo.size()), echo);
}

// A name that matches no pin is reported at every address: 4096 times in
// the full table of a 12-input design.
TEST(TruthTableTest, UnmatchedNameReportedAtEveryAddress) {
  std::vector<std::string> inputs;
  for (int i = 0; i < 12; ++i) inputs.push_back("I" + std::to_string(i));
  StoredDesign stored = MakeListingDesign(
      {"KVR12P4", "", "", "", ". IN . OUT", "O1 = I0 * NOPIN", "FUNCTION TABLE", "DESCRIPTION"},
      inputs, {"O1", "O2", "O3", "O4"}, 6, 12, 4);
  stored.toFile = true;
  RunOperation(stored, 'T');
  const std::string message = "\nERROR SYMBOL =    NOPIN\r\n";
  std::string expected = "\nGENERATING TRUTH TABLE \r\n\r\n";
  for (int address = 0; address < 4096; ++address) {
    if (address % 4 == 0) expected += ".";
    expected += message;
  }
  EXPECT_EQ(stored.console.bytes(), expected);
}

// Running a listing twice gives the same table and the same sum.
TEST(TruthTableTest, RepeatedListingIsTheSame) {
  StoredDesign stored = SmallDesign();
  RunOperation(stored, 'T');
  const std::string first = stored.console.bytes();
  stored.console.Clear();
  RunOperation(stored, 'T');
  EXPECT_EQ(stored.console.bytes(), first);
}

}  // namespace
}  // namespace korvex::testing
