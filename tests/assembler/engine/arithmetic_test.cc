// Arithmetic equations and the conversions between level vectors and
// numbers: the worked cases, operators strictly left to right with the
// running value clamped after each, destination polarity, several
// expressions and equations, unmatched names, long lists and the
// equation-area bound; each case through every evaluation path (the
// reference, the vectors, the image).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/assembler/engine/evaluation_paths_support.h"
#include "tests/assembler/engine/stored_design_support.h"
#include "tests/assembler/reference/arithmetic.h"

namespace korvex::testing {
namespace {

Levels FromString(const std::string& levels) {
  Levels out;
  out.fill('?');
  for (size_t i = 0; i < levels.size(); ++i) out[i + 1] = levels[i];
  return out;
}

TEST(BitsToNumberTest, WeighsTheLevelsInEitherOrder) {
  struct Case {
    const char* levels;
    int count;
    bool mostSignificantFirst;
    int number;
  };
  const Case cases[] = {
      {"HHLL", 4, true, 12},   {"HHLL", 4, false, 3},  {"HLLH", 4, true, 9},
      {"HxHL", 4, true, 10},   {"HHHH", 2, true, 3},   {"HHHHHHHHHHHH", 12, true, 4095},
      {"LLLLLLLLLLLH", 12, false, 2048}, {"H", 0, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reference::BitsToNumber(c.count, FromString(c.levels), c.mostSignificantFirst), c.number)
        << c.levels << " " << c.count << " " << c.mostSignificantFirst;
  }
}

TEST(NumberToBitsTest, WritesExactlyOrClampsWithoutWrapping) {
  struct Case {
    int count;
    long value;
    const char* levels;
  };
  const Case cases[] = {
      {4, 5, "LHLH??"},    {4, 15, "HHHH??"},   {4, 16, "HHHH??"},  {4, 30, "HHHH??"},
      {4, -1, "LLLL??"},   {4, 0, "LLLL??"},    {1, 1, "H?????"},   {0, 7, "??????"},
      {12, 4095L * 4095L, "HHHHHHHHHHHH"},       {12, 2048, "HLLLLLLLLLLL"},
  };
  for (const Case& c : cases) {
    Levels levels;
    levels.fill('?');
    reference::NumberToBits(c.count, c.value, levels);
    const std::string expected = c.levels;
    EXPECT_EQ(LevelString(levels, static_cast<int>(expected.size())), expected)
        << c.count << " " << c.value;
  }
}

// Input pins A1 A0 B1 B0 in slots 1 to 4 (A1 is address bit 0), outputs
// P3 P2 P1 P0. An address below is written from the numbers A and B.
int AddressOf(int a, int b) {
  const int a1 = (a >> 1) & 1, a0 = a & 1, b1 = (b >> 1) & 1, b0 = b & 1;
  return a1 | a0 << 1 | b1 << 2 | b0 << 3;
}

struct ArithmeticCase {
  const char* name;
  std::vector<std::string> equations;
  int a, b;              // the input numbers A1,A0 and B1,B0
  const char* expected;  // P3 P2 P1 P0
  int messages = 0;      // unmatched-name messages of the evaluation
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ArithmeticCase> kArithmeticCases = {
    {"WorkedProduct", {"P3,P2,P1,P0 = A1,A0 .* B1,B0"}, 3, 2, "LHHL"},
    {"WorkedSumClamped", {"P1,P0 = A1,A0 .+ B1,B0"}, 3, 2, "LLHH"},
    {"SumWithCarry", {"P2,P1,P0 = A1,A0 .+ B1,B0"}, 3, 3, "LHHL"},
    {"SumWithoutRoomForCarry", {"P1,P0 = A1,A0 .+ B1,B0"}, 3, 3, "LLHH"},
    {"StrictlyLeftToRight", {"P3,P2,P1,P0 = A1,A0 .+ B1,B0 .* A1,A0"}, 2, 1, "LHHL"},
    {"ClampedAfterEveryOperator", {"P1,P0 = A1,A0 .+ B1,B0 .- B1,B0"}, 3, 2, "LLLH"},
    {"Difference", {"P3,P2,P1,P0 = A1,A0 .- B1,B0"}, 3, 1, "LLHL"},
    {"NegativeDifferenceIsAllLow", {"/P1,/P0 = A1,A0 .- B1,B0"}, 1, 2, "LLHH"},
    {"QuotientTruncated", {"P3,P2,P1,P0 = A1,A0 ./ B1,B0"}, 3, 2, "LLLH"},
    {"DivisionByZeroIsAllHigh", {"P3,P2,P1,P0 = A1,A0 ./ B1,B0"}, 3, 0, "HHHH"},
    {"OneOperandTakenUnchanged", {"P3,P2 = B1,B0"}, 0, 2, "HLLL"},
    {"NarrowOperandIsRightAligned", {"P3,P2,P1,P0 = B0 .+ A1"}, 2, 1, "LLHL"},
    {"NegatedDestinationGetsInverse", {"P3,/P0 = A1,A0"}, 3, 0, "HLLL"},
    {"NegatedOperandName", {"P1,P0 = /A1,A0"}, 1, 0, "LLHH"},
    {"DestinationsWithoutCommas", {"P2 P1,P0 = A1,A0,B1"}, 3, 2, "LHHH"},
    {"ColonEqualsAssigns", {"P1,P0 := A1,A0"}, 1, 0, "LLLH"},
    {"TwoEquations", {"P3,P2 = A1,A0", "P1,P0 = B1,B0"}, 2, 1, "HLLH"},
    {"SecondExpressionForSameDestinations", {"P1,P0 = A1,A0 = B1,B0"}, 3, 2, "LLHL"},
    // A Boolean equation ahead of the first arithmetic one is read in the
    // arithmetic form: P3 takes A1, and B1 begins the next destination list.
    {"BooleanEquationReadArithmetically", {"P3 = A1 * B1", "P2,P1 = A0,B0"}, 3, 1, "HHHL"},
    {"UnmatchedOperandNameIsLow", {"P1,P0 = A1,X"}, 2, 0, "LLHL", 1},
    {"OutputPinAsOperandIsLow", {"P1,P0 = A1,P3"}, 2, 0, "LLHL"},
    {"UnmatchedDestinationKeepsItsPlace", {"X,P0 = A1,A0"}, 3, 0, "LLLH", 1},
    {"InputAsDestinationStoresNothing", {"A1,P0 = B1,B0"}, 0, 3, "LLLH"},
    // Lists keep their first 12 names; the rest are read and looked up.
    {"OperandOfTheFirstTwelveNames",
     {"P3,P2,P1,/P0 = A1,A1,A1,A1,A1,A1,A1,A1,A1,A1,A1,A1,B0,X"}, 0, 1, "LLLH", 1},
    {"DestinationsOfTheFirstTwelveNames",
     {"P1,P1,P1,P1,P1,P1,P1,P1,P1,P1,P1,P1,P0,X = B0"}, 0, 1, "LLHL", 1},
    // After the last equation the next name lies on the FUNCTION TABLE
    // line: the destination list there is never read.
    {"DestinationSearchStopsAtTheFunctionTable", {"P3,P2 = A1,A0", "X"}, 2, 0, "HLLL", 1},
};

class ArithmeticCases
    : public ::testing::TestWithParam<std::tuple<ArithmeticCase, EvaluationPath>> {};

TEST_P(ArithmeticCases, GivesTheOutputs) {
  const auto& [c, path] = GetParam();
  std::vector<std::string> lines = c.equations;
  lines.insert(lines.end(), {"FUNCTION TABLE", "A1, A0, B1, B0, P3, P2, P1, P0", "DESCRIPTION",
                             "P3,P2,P1,P0 = B1,B0"});
  StoredDesign stored;
  Design& d = stored.design;
  d.store = StoreLines(lines);
  SetPins(d.header, {"A1", "A0", "B1", "B0"}, {"P3", "P2", "P1", "P0"});
  d.header.equationStartLine = 1;
  Channels channels = stored.MakeChannels();
  Levels inputLevels{};
  Levels outputLevels{};
  inputLevels = LevelsOfAddress(AddressOf(c.a, c.b));
  // By path, which hands over on the first ','; and, for the reference,
  // directly in the arithmetic form, which must give the same.
  for (bool direct : {false, true}) {
    if (direct && path != EvaluationPath::kReference) continue;
    stored.console.Clear();
    outputLevels.fill('?');
    if (direct) {
      reference::EvaluateArithmetic(d, 4, inputLevels, outputLevels, d.header.pinPolarity,
                                    channels);
    } else {
      EvaluateBy(path, d, 4, inputLevels, outputLevels, d.header.pinPolarity, channels);
    }
    EXPECT_EQ(LevelString(outputLevels, 4), c.expected) << "direct: " << direct;
    std::string expectedConsole;
    for (int i = 0; i < c.messages; ++i) expectedConsole += "\nERROR SYMBOL =        X\r\n";
    EXPECT_EQ(stored.console.bytes(), expectedConsole) << "direct: " << direct;
  }
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, ArithmeticCases,
                         ::testing::Combine(::testing::ValuesIn(kArithmeticCases),
                                            ::testing::ValuesIn(kEveryPath)),
                         CaseAndPathName());

// The cases below, through every path.
class ArithmeticTest : public ::testing::TestWithParam<EvaluationPath> {};

INSTANTIATE_TEST_SUITE_P(Arithmetic, ArithmeticTest, ::testing::ValuesIn(kEveryPath),
                         PathOnlyName());

// Products are computed exactly and clamp to all 'H' rather than wrapping
// in 16 bits.
TEST_P(ArithmeticTest, LargestProductClampsToAllHigh) {
  std::vector<std::string> inputs, outputs;
  std::string list;
  for (int i = 11; i >= 0; --i) {
    inputs.push_back("I" + std::to_string(i));
    list += (list.empty() ? "" : ",") + inputs.back();
  }
  for (int k = 7; k >= 0; --k) outputs.push_back("O" + std::to_string(k));
  StoredDesign stored;
  Design& d = stored.design;
  d.store = StoreLines({"O7,O6,O5,O4,O3,O2,O1,O0,I0,I1,I2,I3 = " + list + " .* " + list,
                        "FUNCTION TABLE", "DESCRIPTION"});
  SetPins(d.header, inputs, outputs);
  d.header.equationStartLine = 1;
  Channels channels = stored.MakeChannels();
  Levels inputLevels{};
  Levels outputLevels{};
  // 4095 times 4095, and 256 times 256 (which 16 bits would make 0).
  for (int address : {4095, 8}) {
    inputLevels = LevelsOfAddress(address);
    EvaluateBy(GetParam(), d, 8, inputLevels, outputLevels, d.header.pinPolarity, channels);
    EXPECT_EQ(LevelString(outputLevels, 8), "HHHHHHHH") << address;
  }
  EXPECT_EQ(stored.console.bytes(), "");
}

// The outputs that the Boolean reading stored before the ',' was met are
// discarded. Here the Boolean reading stores P0 = A1; read arithmetically
// P0 is the 13th destination of its list and is ignored, so it stays 'L'.
TEST_P(ArithmeticTest, HandOverDiscardsBooleanResults) {
  StoredDesign stored;
  Design& d = stored.design;
  d.store = StoreLines({"P1 P1 P1 P1 P1 P1 P1 P1 P1 P1 P1 P1 P0 = A1", "X, Y = B0",
                        "FUNCTION TABLE", "DESCRIPTION"});
  SetPins(d.header, {"A1", "A0", "B1", "B0"}, {"P3", "P2", "P1", "P0"});
  d.header.equationStartLine = 1;
  Channels channels = stored.MakeChannels();
  Levels inputLevels{};
  Levels outputLevels{};
  inputLevels = LevelsOfAddress(AddressOf(2, 0));
  EvaluateBy(GetParam(), d, 4, inputLevels, outputLevels, d.header.pinPolarity, channels);
  EXPECT_EQ(LevelString(outputLevels, 4), "LLHL");
  EXPECT_EQ(stored.console.bytes(),
            "\nERROR SYMBOL =        X\r\n\nERROR SYMBOL =        Y\r\n");
}

}  // namespace
}  // namespace korvex::testing
