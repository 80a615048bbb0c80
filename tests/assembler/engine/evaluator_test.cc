// The Boolean equations: precedence, polarity, the shape of equations in
// the text, unmatched names, the equation-area bound, the hand-over to the
// arithmetic form and the console output of one evaluation; each case
// through every evaluation path (the reference, the vectors, the image).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/assembler/engine/evaluation_paths_support.h"
#include "tests/assembler/engine/stored_design_support.h"

namespace korvex::testing {
namespace {

// Levels of the inputs at addresses 0 to 7 (A is pin 1, the least
// significant address bit).
constexpr char kA[] = "LHLHLHLH";
constexpr char kB[] = "LLHHLLHH";
constexpr char kC[] = "LLLLHHHH";

struct BooleanCase {
  const char* name;
  std::vector<std::string> equations;
  std::vector<std::string> expected;  // per output, its levels at addresses 0..7
  int messagesPerCall = 0;            // unmatched-name messages per evaluation
  std::vector<std::string> inputs = {"A", "B", "C"};
  std::vector<std::string> outputs = {"Q", "/R"};
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const BooleanCase& c, std::ostream* os) { *os << c.name; }

// The design: the equations from line 1, then the function table and the
// description.
StoredDesign MakeDesign(const std::vector<std::string>& equations,
                        const std::vector<std::string>& inputs,
                        const std::vector<std::string>& outputs,
                        const std::vector<std::string>& after = {
                            "FUNCTION TABLE", "A B C Q R", "DESCRIPTION"}) {
  std::vector<std::string> lines = equations;
  lines.insert(lines.end(), after.begin(), after.end());
  StoredDesign stored;
  stored.design.store = StoreLines(lines);
  SetPins(stored.design.header, inputs, outputs);
  stored.design.header.equationStartLine = 1;
  return stored;
}

// Evaluates every address of the design's inputs by path; returns per
// output its levels, address 0 first.
std::vector<std::string> EvaluateAll(StoredDesign& stored, EvaluationPath path) {
  Design& d = stored.design;
  const int outputs = d.header.outputCount;
  std::vector<std::string> columns(outputs);
  Channels channels = stored.MakeChannels();
  Levels inputLevels{};
  Levels outputLevels{};
  for (int address = 0; address < (1 << d.header.inputCount); ++address) {
    inputLevels = LevelsOfAddress(address);
    outputLevels.fill('?');
    EvaluateBy(path, d, outputs, inputLevels, outputLevels, d.header.pinPolarity, channels);
    for (int k = 1; k <= outputs; ++k) columns[k - 1] += outputLevels[k];
  }
  return columns;
}

int CountOf(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

const std::vector<BooleanCase> kBooleanCases = {
    // Precedence: ':*:' binds tighter than '*', tighter than ':+:', tighter than '+'.
    {"AndBeforeOr", {"Q = A * B + C"}, {"LLLHHHHH", "LLLLLLLL"}},
    {"OrAfterAnd", {"Q = A + B * C"}, {"LHLHLHHH", "LLLLLLLL"}},
    {"AndBeforeExclusiveOr", {"Q = A :+: B * C"}, {"LHLHLHHL", "LLLLLLLL"}},
    {"EquivalenceBeforeAnd", {"Q = A * B :*: C"}, {"LHLLLLLH", "LLLLLLLL"}},
    {"ExclusiveOrBeforeOr", {"Q = A + B :+: C"}, {"LHHHHHLH", "LLLLLLLL"}},
    {"EquivalenceBeforeOr", {"Q = A :*: B + C"}, {"HLLHHHHH", "LLLLLLLL"}},
    {"ExclusiveOrLeftToRight", {"Q = A :+: B :+: C"}, {"LHHLHLLH", "LLLLLLLL"}},
    {"ColonOperatorWithThirdCharacterBlank", {"Q = A :+ B"}, {"LHHLLHHL", "LLLLLLLL"}},
    // Polarity of pins and of written names.
    {"OutputDeclaredNegatedStoresInverse", {"R = A :+: B"}, {"LLLLLLLL", "HLLHHLLH"}},
    {"OutputWrittenNegatedStoresInverse", {"/Q = A"}, {"HLHLHLHL", "LLLLLLLL"}},
    {"NegatedOutputWrittenNegated", {"/R = A"}, {"LLLLLLLL", kA}},
    {"LiteralWrittenNegated", {"Q = /A * B"}, {"LLHLLLHL", "LLLLLLLL"}},
    {"InputDeclaredNegatedWrittenNegated", {"Q = /A"}, {kA, "LLLLLLLL"}, 0,
     {"/A", "B", "C"}},
    {"InputDeclaredNegatedWrittenPlain", {"Q = A"}, {"HLHLHLHL", "LLLLLLLL"}, 0,
     {"/A", "B", "C"}},
    {"NoEquationGivesLowWhateverPolarity", {"Q = B"}, {kB, "LLLLLLLL"}},
    // The shape of the text.
    {"EquationOverLinesWithComment", {"Q = A * ;note", "B"}, {"LLLHLLLH", "LLLLLLLL"}},
    {"BlanksAndCommentsAnywhere", {"; heading", "  Q =", "A ; first", "+ ;", " C"},
     {"LHLHHHHH", "LLLLLLLL"}},
    {"ColonEqualsAssigns", {"Q := A * B"}, {"LLLHLLLH", "LLLLLLLL"}},
    {"TwoEquationsOnTwoLines", {"Q = A + B", "R = C"}, {"LHHHLHHH", "HHHHLLLL"}},
    {"LaterEquationForSameOutputDecides", {"Q = A", "Q = B"}, {kB, "LLLLLLLL"}},
    {"LiteralFollowedByEqualsIsNextLeftSide", {"Q = A + R = C"}, {kA, "HHHHLLLL"}},
    {"NegatedLiteralBeforeEqualsIsNegatedLeftSide", {"Q = A + /R = C"}, {kA, kC}},
    {"TextWithoutEqualsBetweenEquationsIsPassedOver", {"Q = A", "NOTE WORDS", "R = B"},
     {kA, "HHLLHHLL"}},
    // What ends a Boolean right side.
    {"DottedOperatorEndsRightSide", {"Q = A .+ B", "R = C"}, {kA, "HHHHLLLL"}},
    {"CommaAfterLiteralEndsRightSide", {"Q = A, B", "R = C"}, {kA, "HHHHLLLL"}},
    {"PeriodEndsRightSide", {"Q = A . B", "R = C"}, {kA, "HHHHLLLL"}},
    // Names that match no pin, or the wrong kind of pin.
    {"UnmatchedLiteralIsLow", {"Q = A + X"}, {kA, "LLLLLLLL"}, 1},
    {"UnmatchedNegatedLiteralIsLow", {"Q = /X + B"}, {kB, "LLLLLLLL"}, 1},
    {"OutputPinAsLiteralIsLow", {"Q = R + A"}, {kA, "LLLLLLLL"}},
    {"ParenthesisJoinsTheName", {"Q = (A + B)"}, {kB, "LLLLLLLL"}, 1},
    {"UnmatchedLeftSideStoresNothing", {"Z = A + X", "Q = B"}, {kB, "LLLLLLLL"}, 2},
    {"InputAsLeftSideStoresNothing", {"A = B", "Q = C"}, {kC, "LLLLLLLL"}},
    // The equation area ends at the FUNCTION TABLE line.
    {"NoEquationsAtAll", {}, {"LLLLLLLL", "LLLLLLLL"}},
};

class BooleanCases
    : public ::testing::TestWithParam<std::tuple<BooleanCase, EvaluationPath>> {};

TEST_P(BooleanCases, GivesTheLevelsAtEveryAddress) {
  const auto& [c, path] = GetParam();
  StoredDesign stored = MakeDesign(c.equations, c.inputs, c.outputs);
  EXPECT_EQ(EvaluateAll(stored, path), c.expected);
  EXPECT_EQ(CountOf(stored.console.bytes(), "\nERROR SYMBOL = "), 8 * c.messagesPerCall)
      << stored.console.bytes();
  // Nothing goes to the report destination.
  EXPECT_EQ(stored.file.bytes(), "");
}

INSTANTIATE_TEST_SUITE_P(Evaluator, BooleanCases,
                         ::testing::Combine(::testing::ValuesIn(kBooleanCases),
                                            ::testing::ValuesIn(kEveryPath)),
                         CaseAndPathName());

// The cases below, through every path.
class EvaluatorTest : public ::testing::TestWithParam<EvaluationPath> {};

INSTANTIATE_TEST_SUITE_P(Evaluator, EvaluatorTest, ::testing::ValuesIn(kEveryPath),
                         PathOnlyName());

TEST_P(EvaluatorTest, WorkedPolarityCaseAtAddressFive) {
  StoredDesign stored =
      MakeDesign({"Q = A * B + C", "R = A :+: B"}, {"A", "B", "C"}, {"Q", "/R"});
  const std::vector<std::string> levels = EvaluateAll(stored, GetParam());
  EXPECT_EQ(levels[0][5], 'H');
  EXPECT_EQ(levels[1][5], 'L');
}

TEST_P(EvaluatorTest, UnmatchedNameMessageShowsTheStoredName) {
  StoredDesign stored = MakeDesign({"Q = A + XY"}, {"A", "B", "C"}, {"Q", "/R"});
  Design& d = stored.design;
  Channels channels = stored.MakeChannels();
  Levels inputLevels{};
  Levels outputLevels{};
  inputLevels = LevelsOfAddress(0);
  EvaluateBy(GetParam(), d, 2, inputLevels, outputLevels, d.header.pinPolarity, channels);
  EXPECT_EQ(stored.console.bytes(), "\nERROR SYMBOL =       XY\r\n");
}

// The progress mark comes first, once for every four addresses, and only
// while the report goes to the output file.
TEST_P(EvaluatorTest, ProgressMarkEveryFourthAddressWhenReportingToFile) {
  for (bool toFile : {false, true}) {
    StoredDesign stored = MakeDesign({"Q = X"}, {"A", "B", "C"}, {"Q", "/R"});
    stored.toFile = toFile;
    EvaluateAll(stored, GetParam());
    const std::string message = "\nERROR SYMBOL =        X\r\n";
    std::string expected;
    for (int address = 0; address < 8; ++address) {
      if (toFile && address % 4 == 0) expected += ".";
      expected += message;
    }
    EXPECT_EQ(stored.console.bytes(), expected) << "to file: " << toFile;
    EXPECT_EQ(stored.file.bytes(), "");
  }
}

// Text after the last equation, a comma in the function table and
// equations after the DESCRIPTION keyword are never read as equations.
TEST_P(EvaluatorTest, SearchStopsAtTheFunctionTableLine) {
  StoredDesign stored =
      MakeDesign({"Q = A .+ B"}, {"A", "B", "C"}, {"Q", "/R"},
                 {"FUNCTION TABLE", "A, B, C, Q, R", "DESCRIPTION", "R = C", "Q,R = A"});
  EXPECT_EQ(EvaluateAll(stored, GetParam()), (std::vector<std::string>{kA, "LLLLLLLL"}));
  EXPECT_EQ(stored.console.bytes(), "");
}

TEST_P(EvaluatorTest, DesignWithoutAnyKeywordStopsAtTheEndOfTheText) {
  StoredDesign stored = MakeDesign({"Q = A", "TRAILING WORDS"}, {"A", "B", "C"},
                                   {"Q", "/R"}, {});
  EXPECT_EQ(EvaluateAll(stored, GetParam()), (std::vector<std::string>{kA, "LLLLLLLL"}));
}

// A ',' after a name met while searching hands the whole design to the
// arithmetic form: the Boolean equation before it is then read
// arithmetically too (Q takes the level of A, B begins a destination list).
TEST_P(EvaluatorTest, CommaWhileSearchingHandsOverToArithmetic) {
  StoredDesign stored = MakeDesign({"Q = A * B", "R,S = C,A"}, {"A", "B", "C"},
                                   {"Q", "R", "S"});
  EXPECT_EQ(EvaluateAll(stored, GetParam()),
            (std::vector<std::string>{kA, kC, kA}));
}

// Only outputs 1 to outputCount are written; the rest of the vector is
// left as it was.
TEST_P(EvaluatorTest, WritesOnlyTheRequestedOutputs) {
  StoredDesign stored = MakeDesign({"Q = A", "R = A"}, {"A", "B", "C"}, {"Q", "R"});
  Design& d = stored.design;
  Channels channels = stored.MakeChannels();
  Levels inputLevels{};
  Levels outputLevels{};
  inputLevels = LevelsOfAddress(1);
  outputLevels.fill('?');
  EvaluateBy(GetParam(), d, 1, inputLevels, outputLevels, d.header.pinPolarity, channels);
  EXPECT_EQ(LevelString(outputLevels, 12), "H???????????");
}

// The simulation passes polarities of its own; the evaluator uses them in
// place of the pin table's.
TEST_P(EvaluatorTest, UsesThePolarityTablePassed) {
  StoredDesign stored = MakeDesign({"Q = A"}, {"A", "B", "C"}, {"Q", "R"});
  Design& d = stored.design;
  Channels channels = stored.MakeChannels();
  Levels inputLevels{};
  Levels outputLevels{};
  PolarityTable polarity = d.header.pinPolarity;
  polarity[1] = false;
  inputLevels = LevelsOfAddress(1);
  EvaluateBy(GetParam(), d, 2, inputLevels, outputLevels, polarity, channels);
  EXPECT_EQ(LevelString(outputLevels, 2), "LL");
}

}  // namespace
}  // namespace korvex::testing
