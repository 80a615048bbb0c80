// The value change dump of a function-table run, read back by a small
// reader and by gtkwave's converters: at every time step its signals hold
// the levels that S's report shows for that vector.
#include "assembler/outputs/value_change_dump.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/outputs/hdl_support.h"

namespace korvex {
namespace {

using testing::DesignFile;
using testing::TextLines;
using testing::RunTool;
using testing::ToolDirectory;

// A dump read back: the signals by name, and at every time step the value
// of every signal then (scalars as 0, 1 or x; vectors as binary digits).
struct Dump {
  std::vector<std::string> names;
  std::map<int, std::map<std::string, std::string>> steps;
};

// Reads the dump as IEEE 1364 describes it; fails the test on anything
// it does not know.
Dump ReadDump(const std::string& text) {
  Dump dump;
  std::map<std::string, std::string> nameOfCode, values;
  std::istringstream in(text);
  std::string word;
  bool definitions = true;
  int time = -1;
  auto flush = [&] {
    if (time >= 0) dump.steps[time] = values;
  };
  while (in >> word) {
    if (definitions) {
      if (word == "$var") {
        std::string type, width, code, name, end;
        in >> type >> width >> code >> name >> end;
        EXPECT_EQ(end, "$end");
        nameOfCode[code] = name;
        dump.names.push_back(name);
      } else if (word == "$enddefinitions") {
        in >> word;
        definitions = false;
      }
      continue;
    }
    if (word == "$dumpvars" || word == "$end") continue;
    if (word[0] == '#') {
      flush();
      time = std::stoi(word.substr(1));
    } else if (word[0] == 'b') {
      std::string code;
      in >> code;
      EXPECT_TRUE(nameOfCode.count(code)) << code;
      // Vectors compare by value: leading zeros are dropped.
      const std::size_t first = word.find_first_not_of('0', 1);
      values[nameOfCode[code]] = first == std::string::npos ? "0" : word.substr(first);
    } else {
      const std::string code = word.substr(1);
      EXPECT_TRUE(nameOfCode.count(code)) << word;
      values[nameOfCode[code]] = word.substr(0, 1);
    }
  }
  flush();
  return dump;
}

std::string Bit(char level) { return level == 'H' ? "1" : level == 'L' ? "0" : "x"; }

// What S's report shows of each vector: the symbols of its row (a '?'
// where it differs) and, per differing pin, the expected and actual level.
struct ReportedVector {
  std::vector<std::string> symbols;
  std::map<std::string, std::pair<char, char>> differences;
};

// The column names of the report's header line and its vectors; the
// tables read here put one vector on each line.
std::vector<ReportedVector> ReportedVectors(const std::string& report,
                                            std::vector<std::string>& columns) {
  const std::vector<std::string> lines = TextLines(report);
  std::vector<ReportedVector> vectors;
  std::size_t i = 1;
  std::istringstream header(lines.at(i++));
  for (std::string name; header >> name;) columns.push_back(name);
  while (i < lines.size() && lines[i][0] != '-') ++i;
  ReportedVector current;
  for (++i; i < lines.size() && lines[i][0] != '-'; ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    if (line.rfind("FUNCTION TABLE ERROR", 0) == 0) {
      std::istringstream fields(line.substr(line.find("PIN =") + 5));
      std::string pin, expectedWord, expected, actualWord, actual;
      fields >> pin >> expectedWord >> expected >> actualWord >> actual;
      current.differences[pin] = {expected[0], actual[0]};
      continue;
    }
    std::istringstream row(line);
    for (std::string symbol; row >> symbol;) current.symbols.push_back(symbol);
    vectors.push_back(current);
    current = ReportedVector{};
  }
  return vectors;
}

// The dump of the design against its S report, vector by vector.
void ExpectDumpShowsTheReport(const Dump& dump, const std::string& report) {
  std::vector<std::string> columns;
  const std::vector<ReportedVector> vectors = ReportedVectors(report, columns);
  ASSERT_EQ(dump.steps.size(), vectors.size() + 1);
  for (std::size_t v = 0; v < vectors.size(); ++v) {
    SCOPED_TRACE("vector " + std::to_string(v + 1));
    const std::map<std::string, std::string>& values = dump.steps.at(static_cast<int>(v));
    EXPECT_EQ(std::stoi(values.at("vector"), nullptr, 2), static_cast<int>(v) + 1);
    ASSERT_EQ(vectors[v].symbols.size(), columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
      std::string name = columns[k];
      if (name[0] == '/') name = name.substr(1) + "_n";
      const char symbol = vectors[v].symbols[k][0];
      if (!values.count(name + "_expected")) {
        EXPECT_EQ(values.at(name), Bit(symbol)) << name;
        continue;
      }
      const std::string pin = columns[k][0] == '/' ? columns[k].substr(1) : columns[k];
      const bool differs = symbol == '?';
      const auto difference = vectors[v].differences.find(pin);
      ASSERT_EQ(differs, difference != vectors[v].differences.end()) << pin;
      const char expected = differs ? difference->second.first : symbol;
      const char actual = differs ? difference->second.second : symbol;
      EXPECT_EQ(values.at(name + "_expected"), Bit(expected)) << name;
      EXPECT_EQ(values.at(name), Bit(actual)) << name;
      EXPECT_EQ(values.at(name + "_mismatch"), differs ? "1" : "0") << name;
    }
  }
}

std::vector<DesignFile> TableDesigns() {
  std::vector<DesignFile> designs = testing::ExampleDesigns();
  designs.push_back(testing::HdlFixture("planted.kvr"));
  for (DesignFile& file : testing::GeneratedDesigns()) designs.push_back(file);
  return designs;
}

TEST(ValueChangeDump, EveryStepHoldsTheLevelsOfTheReport) {
  for (const DesignFile& file : TableDesigns()) {
    SCOPED_TRACE(file.name);
    const auto design = testing::LoadedDesign(file);
    ExpectDumpShowsTheReport(ReadDump(testing::DumpText(*design, file.name)),
                             testing::SimulationReport(*design));
  }
}

// gtkwave's converters take the dump in and give back the same values.
TEST(ValueChangeDump, GtkwaveConvertersTakeItIn) {
  for (const DesignFile& file : TableDesigns()) {
    SCOPED_TRACE(file.name);
    const auto design = testing::LoadedDesign(file);
    const std::string text = testing::DumpText(*design, file.name);
    ToolDirectory dir;
    dir.Write("table.vcd", text);
    const auto converted = RunTool(dir, "vcd2fst table.vcd table.fst && fst2vcd table.fst");
    ASSERT_EQ(converted.status, 0) << converted.output;
    const Dump original = ReadDump(text);
    const Dump back = ReadDump(converted.output.substr(converted.output.find("$date")));
    EXPECT_EQ(back.names, original.names);
    ASSERT_EQ(back.steps.size(), original.steps.size());
    for (const auto& [time, values] : original.steps) {
      EXPECT_TRUE(back.steps.at(time) == values) << "time " << time;
    }
  }
}

}  // namespace
}  // namespace korvex
