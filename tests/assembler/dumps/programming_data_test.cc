// The programming formats I and H: the worked records, check bytes, the
// record count per part, the H framing bytes and sum, the console notice
// and dots, goldens of the small design, and the Intel HEX read back by
// an independent reader (objcopy) against the A table's data.
#include "assembler/dumps/programming_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assembler/outputs/listing_support.h"

namespace korvex::testing {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  return lines;
}

// A design of inputCount inputs I0.. and outputCount outputs O1.. with the
// given equations.
StoredDesign PartWith(int inputCount, int outputCount, const std::vector<std::string>& equations) {
  std::vector<std::string> inputs, outputs;
  for (int i = 0; i < inputCount; ++i) inputs.push_back("I" + std::to_string(i));
  for (int k = 1; k <= outputCount; ++k) outputs.push_back("O" + std::to_string(k));
  std::vector<std::string> lines = {"KVR", "", "", "", ". IN . OUT"};
  lines.insert(lines.end(), equations.begin(), equations.end());
  lines.insert(lines.end(), {"FUNCTION TABLE", "DESCRIPTION"});
  return MakeListingDesign(lines, inputs, outputs, 6, inputCount, outputCount);
}

// Output k follows input k - 1: the first 16 bytes are 00 to 0F.
StoredDesign CountingPart(int inputCount) {
  return PartWith(inputCount, 4, {"O1 = I0", "O2 = I1", "O3 = I2", "O4 = I3"});
}

TEST(ProgrammingDataTest, WorkedIntelHexRecords) {
  StoredDesign counting = CountingPart(5);
  RunOperation(counting, 'I');
  const std::vector<std::string> lines = Lines(counting.console.bytes());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], ":10000000000102030405060708090A0B0C0D0E0F78");
  EXPECT_EQ(lines[1], ":10001000000102030405060708090A0B0C0D0E0F68");
  EXPECT_EQ(lines[2], ":00000001FF");

  // Sixteen 03 bytes at 0FF0, the last record of a 12-input part.
  StoredDesign threes = PartWith(12, 4, {"O1 = I0 + /I0", "O2 = I0 + /I0"});
  RunOperation(threes, 'I');
  const std::vector<std::string> all = Lines(threes.console.bytes());
  ASSERT_EQ(all.size(), 257u);
  EXPECT_EQ(all[255], ":100FF00003030303030303030303030303030303C1");
  EXPECT_EQ(all[256], ":00000001FF");
}

TEST(ProgrammingDataTest, CheckBytesOfAllZeroAndAllOneRecords) {
  // Eight outputs that follow input 4: sixteen 00 at 0000, sixteen FF at 0010.
  StoredDesign stored = PartWith(5, 8, {"O1 = I4", "O2 = I4", "O3 = I4", "O4 = I4", "O5 = I4",
                                        "O6 = I4", "O7 = I4", "O8 = I4"});
  RunOperation(stored, 'I');
  const std::vector<std::string> lines = Lines(stored.console.bytes());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], ":10000000" + std::string(32, '0') + "F0");
  EXPECT_EQ(lines[1], ":10001000" + std::string(32, 'F') + "F0");
}

TEST(ProgrammingDataTest, WorkedAsciiHexLine) {
  StoredDesign stored = CountingPart(5);
  RunOperation(stored, 'H');
  const std::string line = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F .\r\n";
  // 0 to 15 twice: 2 times 120.
  EXPECT_EQ(stored.console.bytes(), "\x02\x01\r\n" + line + line + "\x03\r\n" + "000F0\r\n");
}

// Twelve inputs, eight outputs, every byte FF: 256 records and the sum
// 4096 times 255 reduced modulo 65536.
TEST(ProgrammingDataTest, WidestPartAllOnes) {
  std::vector<std::string> equations;
  for (int k = 1; k <= 8; ++k) equations.push_back("O" + std::to_string(k) + " = I11 + /I11");
  StoredDesign hex = PartWith(12, 8, equations);
  RunOperation(hex, 'H');
  const std::vector<std::string> lines = Lines(hex.console.bytes());
  ASSERT_EQ(lines.size(), 1u + 256u + 2u);
  EXPECT_EQ(lines[0], "\x02\x01");
  EXPECT_EQ(lines[256], "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF .");
  EXPECT_EQ(lines[257], "\x03");
  EXPECT_EQ(lines[258], "0F000");
}

// With an output file the data go there; the console shows the notice,
// one dot per address and, before it, the evaluator's dot for every
// fourth address.
TEST(ProgrammingDataTest, ConsoleNoticeAndDotsWhenWritingToFile) {
  for (char letter : {'I', 'H'}) {
    StoredDesign toConsole = CountingPart(5);
    RunOperation(toConsole, letter);
    StoredDesign toFile = CountingPart(5);
    toFile.toFile = true;
    RunOperation(toFile, letter);
    EXPECT_EQ(toFile.file.bytes(), toConsole.console.bytes()) << letter;
    EXPECT_EQ(toFile.console.bytes(),
              "\nGENERATING PROGRAMMING FORMAT\r\n\r\n" + std::string(32 + 8, '.'))
        << letter;
  }
}

TEST(ProgrammingDataTest, SmallDesignMatchesGoldens) {
  for (char letter : {'I', 'H'}) {
    StoredDesign stored = SmallDesign();
    RunOperation(stored, letter);
    EXPECT_TRUE(MatchesGolden(stored.console.bytes(), std::string("small_") + letter + ".txt"));
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The Intel HEX records, converted by objcopy into a binary image, hold
// exactly the data words of the A table for the same design.
TEST(ProgrammingDataTest, IntelHexReadBackByObjcopyEqualsHexTable) {
  const std::vector<std::string> equations = {
      "O1 = I0 * I1 + I11",       "O2 = I2 :+: I3 :+: I4", "O3 = /I5 * I6 :*: I7",
      "O4 = I8 + I9 * /I10",      "O5 = I0 :*: I11",       "/O6 = I1 * I2 * I3",
      "O7 = I4 + I5 + I6 + I7",   "O8 = /I8 :+: I9"};
  StoredDesign intel = PartWith(12, 8, equations);
  RunOperation(intel, 'I');
  StoredDesign table = PartWith(12, 8, equations);
  RunOperation(table, 'A');

  std::string expected;
  for (const std::string& line : Lines(table.console.bytes())) {
    // Data lines: address, 10 blanks, 3 digits, 12 blanks, 4 digits.
    if (line.size() != 33 || line[4] != ' ' || line[0] == '-') continue;
    expected += static_cast<char>(std::stoi(line.substr(31, 2), nullptr, 16));
  }
  ASSERT_EQ(expected.size(), 4096u);

  char directory[] = "/tmp/korvex_ihex_XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string hexPath = std::string(directory) + "/data.hex";
  const std::string binPath = std::string(directory) + "/data.bin";
  std::ofstream(hexPath, std::ios::binary) << intel.console.bytes();
  const std::string command =
      "objcopy -I ihex -O binary '" + hexPath + "' '" + binPath + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadFile(binPath), expected);
  std::remove(hexPath.c_str());
  std::remove(binPath.c_str());
  rmdir(directory);
}

}  // namespace
}  // namespace korvex::testing
