// The function table as read and evaluated, on the designs of
// simulation_fixtures/ (parts with inputs A0 A1 A2 and outputs Q0 Q1 Q2):
// why the reading stops, and for every vector its levels by pin, its
// number, its line and where its symbols stand.
#include "assembler/outputs/function_table.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/sink.h"
#include "tests/assembler/engine/stored_design_support.h"
#include "tests/assembler/korvex_run_support.h"

namespace korvex {
namespace {

using testing::LevelString;

FunctionTable Read(const std::string& name) {
  auto design = std::make_unique<Design>();
  platform::MemorySink loading;
  EXPECT_TRUE(testing::LoadDesignText(
      testing::ReadTestFile("assembler/outputs/simulation_fixtures/" + name + ".kvr"), *design,
      loading))
      << loading.bytes();
  return ReadFunctionTable(*design);
}

struct TableCase {
  const char* design;
  TableStop stop;
  char refusedSymbol;
  // Per vector: inputs A0 A1 A2, expected and computed Q0 Q1 Q2, each as
  // "inputs|expected|computed".
  std::vector<std::string> vectors;
};

const TableCase kTableCases[] = {
    // X in an input is simulated as L; X in an output is refused, and the
    // vectors before it are kept. A2 is named by no column.
    {"x_symbols", TableStop::kBadSymbol, 'X', {"LL |LHL|LHL", "HL |HHH|HHH"}},
    // The later of two A0 columns gives A0 its level.
    {"named_twice", TableStop::kNone, ' ', {"LL |LHL|LHL", "HL |HHH|HHH"}},
    // Columns in any order of inputs and outputs.
    {"output_first",
     TableStop::kNone,
     ' ',
     {"LL |LHL|LHL", "HL |HHH|HHH", "LH |LHH|LLH", "HH |HLH|HLH"}},
    {"not_a_pin", TableStop::kUnmatchedPin, ' ', {}},
    {"too_many_names", TableStop::kTooManyPins, ' ', {}},
    {"no_table", TableStop::kNoTable, ' ', {}},
};

TEST(FunctionTable, GivesTheLevelsOfEveryVectorReadOrWhyItStopped) {
  for (const TableCase& c : kTableCases) {
    const FunctionTable table = Read(c.design);
    EXPECT_EQ(table.stop, c.stop) << c.design;
    EXPECT_EQ(table.refusedSymbol, c.refusedSymbol) << c.design;
    std::vector<std::string> vectors;
    for (const FunctionTableVector& v : table.vectors) {
      vectors.push_back(LevelString(v.inputs, 3) + "|" + LevelString(v.expected, 3) + "|" +
                        LevelString(v.computed, 3));
    }
    EXPECT_EQ(vectors, c.vectors) << c.design;
  }
}

// Where the vectors stand: numbered from 1, each on its stored line with
// the text column of every header column's symbol; the header and the
// closing dashed line as stored; the name that matches no pin.
TEST(FunctionTable, SaysWhereEveryVectorStands) {
  const FunctionTable table = Read("x_symbols");
  EXPECT_EQ(table.columnCount, 5);
  EXPECT_EQ(std::vector<int>(table.columnPin.begin() + 1, table.columnPin.begin() + 6),
            (std::vector<int>{1, 2, 13, 14, 15}));
  EXPECT_EQ(table.headerLines,
            (std::vector<std::string>{"FUNCTION TABLE ", "A0 A1 Q0 Q1 Q2 ", "-------------- "}));
  EXPECT_EQ(table.closingLine, "-------------- ");
  ASSERT_EQ(table.vectors.size(), 2u);
  for (int n = 1; n <= 2; ++n) {
    const FunctionTableVector& v = table.vectors[n - 1];
    EXPECT_EQ(v.number, n);
    EXPECT_EQ(v.line, 11 + n);
    EXPECT_EQ(std::vector<int>(v.symbolColumn.begin() + 1, v.symbolColumn.begin() + 6),
              (std::vector<int>{1, 4, 7, 10, 13}));
  }
  EXPECT_EQ(table.vectors[1].text, "H  X  H  H  H ");

  const FunctionTable unmatched = Read("not_a_pin");
  EXPECT_EQ(std::string(unmatched.unmatchedName.begin(), unmatched.unmatchedName.end()),
            "      B7");
}

// A vector that runs on over the next line stands on that line, and the
// next vector starts after it.
TEST(FunctionTable, AVectorOverTwoLinesStandsOnItsLast) {
  const FunctionTable table = Read("run_on");
  ASSERT_EQ(table.vectors.size(), 1u);
  EXPECT_EQ(table.vectors[0].line, 13);
  EXPECT_EQ(table.vectors[0].text, "H  L ");
  EXPECT_EQ(LevelString(table.vectors[0].expected, 3), "LHL");
  EXPECT_EQ(table.stop, TableStop::kBadSymbol);
  EXPECT_EQ(table.refusedSymbol, '-');
}

}  // namespace
}  // namespace korvex
