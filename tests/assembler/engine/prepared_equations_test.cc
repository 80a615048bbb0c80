// The prepared evaluation against the rescanning one: generated designs
// (random pin lists, Boolean and arithmetic equations with every operator,
// polarities, comments and line breaks, unmatched names, text after the
// last equation and in the function table) evaluated both ways at every
// address (through the device image) and for vectors with unset levels
// (evaluated together); outputs and console bytes compared call by call.
// The generator is seeded, so a failure names the design that shows it.
#include "assembler/engine/prepared_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "assembler/engine/device_image.h"
#include "assembler/engine/prepared_equations.h"
#include "tests/assembler/engine/stored_design_support.h"
#include "tests/assembler/reference/evaluator.h"

namespace korvex::testing {
namespace {

struct Random {
  std::mt19937 engine;
  int Below(int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }
};

struct GeneratedDesign {
  std::vector<std::string> lines;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  int equationStartLine = 3;
};

const std::vector<std::string> kInputNames = {
    "A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3", "CLK", "EN", "SEL", "IN/1",
    "LONGINPUT9", "X", "Y", "Z"};
const std::vector<std::string> kOutputNames = {"Q0", "Q1", "Q2", "Q3", "S0", "S1",
                                               "S2", "CARRY", "OUT", "R", "P"};
// Names that match no pin: unknown, lower case, a parenthesis, a long
// name whose last 8 characters are no pin.
const std::vector<std::string> kStrayNames = {"NOPE", "a0", "(A0", "A1)", "QQQQQQQQQ", "9"};

struct Generator {
  Random random;
  GeneratedDesign design;

  std::string AnyName() {
    const int kind = random.Below(10);
    if (kind < 5) return random.Pick(design.inputs);
    if (kind < 8) return random.Pick(design.outputs);
    return random.Pick(kStrayNames);
  }
  std::string InputName() {
    if (random.Chance(8)) return random.Pick(kStrayNames);
    if (random.Chance(5)) return random.Pick(design.outputs);
    return random.Pick(design.inputs);
  }
  std::string OutputName() {
    if (random.Chance(8)) return random.Pick(kStrayNames);
    if (random.Chance(5)) return random.Pick(design.inputs);
    return random.Pick(design.outputs);
  }
  std::string Polarity(const std::string& name) {
    const int kind = random.Below(10);
    if (kind < 3) return "/" + name;
    if (kind == 3) return "/ " + name;
    return name;
  }
  std::string BooleanOperator() {
    static const std::vector<std::string> kOps = {"*",  "+",   ":+:", ":*:", "*",  "+",
                                                  ":+ ", ":* ", ".+ ", "(",   "+(", ")"};
    return random.Pick(kOps);
  }
  std::string DottedOperator() {
    static const std::vector<std::string> kOps = {".+ ", ".- ", ".* ", "./ ", ".+:",
                                                  ".*X", ".+ ", ".* "};
    return random.Pick(kOps);
  }
  std::string Assignment() { return random.Chance(80) ? "=" : ":="; }

  void BooleanEquation(std::vector<std::string>& tokens) {
    tokens.push_back(Polarity(OutputName()));
    tokens.push_back(Assignment());
    tokens.push_back(Polarity(InputName()));
    for (int n = random.Below(8); n > 0; --n) {
      tokens.push_back(BooleanOperator());
      tokens.push_back(Polarity(InputName()));
    }
  }
  void NameList(std::vector<std::string>& tokens, bool destinations, int maxNames) {
    const int count = 1 + random.Below(maxNames);
    for (int i = 0; i < count; ++i) {
      tokens.push_back(Polarity(destinations ? OutputName() : InputName()));
      if (i + 1 < count) tokens.push_back(random.Chance(90) ? "," : " ");
    }
  }
  void ArithmeticEquation(std::vector<std::string>& tokens) {
    NameList(tokens, true, random.Chance(10) ? 14 : 5);
    for (int expression = random.Chance(20) ? 2 : 1; expression > 0; --expression) {
      tokens.push_back(Assignment());
      NameList(tokens, false, random.Chance(10) ? 14 : 5);
      for (int n = random.Below(4); n > 0; --n) {
        tokens.push_back(DottedOperator());
        NameList(tokens, false, 5);
      }
    }
  }
  void Chaos(std::vector<std::string>& tokens) {
    static const std::vector<std::string> kMarks = {"=", ",", "*", "+", ":+:", ":*:",
                                                    ".+ ", ".- ", ".* ", "./ ", ".", ":",
                                                    ":=", "(", ")", "/", "//", ":x"};
    for (int n = 2 + random.Below(12); n > 0; --n) {
      tokens.push_back(random.Chance(50) ? Polarity(AnyName()) : random.Pick(kMarks));
    }
  }

  // Tokens joined by blanks (sometimes none), broken into lines with
  // comments at some line ends, blank lines and comment lines between.
  void AddLines(const std::vector<std::string>& tokens) {
    std::string line;
    for (const std::string& token : tokens) {
      if (!line.empty() && random.Chance(15)) {
        if (random.Chance(40)) line += random.Chance(70) ? " ;note = A, B" : ";C,D=";
        design.lines.push_back(line);
        if (random.Chance(10)) design.lines.push_back(random.Chance(50) ? "" : "; Q = A, B");
        line.clear();
      }
      if (!line.empty() && !random.Chance(10)) line += ' ';
      line += token;
    }
    if (!line.empty()) design.lines.push_back(line);
  }

  GeneratedDesign Make() {
    static const std::vector<int> kInputCounts = {5, 5, 6, 6, 7, 8, 12};
    const int inputCount = random.Pick(kInputCounts);
    const int outputCount = random.Chance(50) ? 4 : 8;
    for (int k = 0; k < inputCount; ++k) design.inputs.push_back(random.Pick(kInputNames));
    for (int k = 0; k < outputCount; ++k) {
      design.outputs.push_back(random.Pick(kOutputNames));
    }
    // The header lines, which the equations never read.
    design.lines = {"KVR8P4 = A, B", ". INPUTS A, B = C"};

    std::vector<std::string> tokens;
    const int form = random.Below(10);  // 0-5 Boolean, 6-8 arithmetic, 9 chaos
    for (int n = 1 + random.Below(5); n > 0; --n) {
      if (form < 6) {
        BooleanEquation(tokens);
      } else if (form < 9) {
        if (random.Chance(15)) BooleanEquation(tokens);
        ArithmeticEquation(tokens);
      } else {
        Chaos(tokens);
      }
    }
    // Text after the last equation: names without '=' or ','.
    if (random.Chance(30)) {
      tokens.push_back("END");
      tokens.push_back(AnyName());
    }
    AddLines(tokens);

    if (!random.Chance(10)) {
      design.lines.push_back("FUNCTION TABLE");
      design.lines.push_back(random.Chance(50) ? "A0, A1 = Q0" : "A0 A1 Q0");
      design.lines.push_back("-----");
      design.lines.push_back("L H L");
      design.lines.push_back("-----");
    }
    if (random.Chance(90)) {
      design.lines.push_back("DESCRIPTION");
      design.lines.push_back("S1,S0 = A1 .+ B1; done");
    }
    if (random.Chance(5)) design.equationStartLine = static_cast<int>(design.lines.size()) + 1;
    return design;
  }
};

std::string DesignText(const GeneratedDesign& g) {
  std::string text;
  for (const std::string& line : g.lines) text += line + "\n";
  return text;
}

// Both evaluators side by side on one design, with their own consoles.
struct SideBySide {
  Design design;
  platform::MemorySink rescanConsole, rescanFile, preparedConsole, preparedFile;
  bool toFile = false;
  int outputCount = 0;
  PolarityTable polarity{};
  PreparedEquations prepared;

  // One call of the rescanning evaluation, and the console bytes of one
  // prepared evaluation, for inputLevels; preparedOutputs are the levels
  // that the prepared path gave for them ('?' above the output count).
  // Returns a description of the first difference.
  std::string Compare(const Levels& inputLevels, const Levels& preparedOutputs) {
    Channels rescanChannels{rescanConsole, toFile ? &rescanFile : nullptr};
    Channels preparedChannels{preparedConsole, toFile ? &preparedFile : nullptr};
    Levels rescanOutputs;
    rescanOutputs.fill('?');
    const size_t rescanBefore = rescanConsole.bytes().size();
    const size_t preparedBefore = preparedConsole.bytes().size();
    reference::EvaluateOutputs(design, outputCount, inputLevels, rescanOutputs, polarity,
                               rescanChannels);
    WriteEvaluationConsole(prepared, inputLevels, preparedChannels);
    const std::string levels = LevelString(inputLevels, kLevelCount);
    if (LevelString(rescanOutputs, kLevelCount) != LevelString(preparedOutputs, kLevelCount)) {
      return "outputs at inputs '" + levels + "': " + LevelString(rescanOutputs, kLevelCount) +
             " rescanned, " + LevelString(preparedOutputs, kLevelCount) + " prepared";
    }
    if (rescanConsole.bytes().substr(rescanBefore) !=
        preparedConsole.bytes().substr(preparedBefore)) {
      return "console at inputs '" + levels + "': '" + rescanConsole.bytes().substr(rescanBefore) +
             "' rescanned, '" + preparedConsole.bytes().substr(preparedBefore) + "' prepared";
    }
    return "";
  }
};

TEST(PreparedEquations, AgreeWithTheRescanningEvaluationOnGeneratedDesigns) {
  constexpr int kDesigns = 400;
  int arithmeticDesigns = 0;
  int designsWithMessages = 0;
  for (int seed = 1; seed <= kDesigns; ++seed) {
    Generator generator{Random{std::mt19937(static_cast<unsigned>(seed))}, {}};
    const GeneratedDesign g = generator.Make();
    Random& random = generator.random;

    SideBySide s;
    s.design.store = StoreLines(g.lines);
    SetPins(s.design.header, g.inputs, g.outputs);
    s.design.header.equationStartLine = static_cast<int16_t>(g.equationStartLine);
    s.toFile = random.Chance(50);
    // The part's output count, sometimes another (the brief table's).
    s.outputCount = random.Chance(80) ? s.design.header.outputCount : random.Below(13);
    // The pin table's own polarities, or a simulation's.
    s.polarity = s.design.header.pinPolarity;
    if (random.Chance(30)) {
      for (int k = 1; k <= kNameSlots; ++k) s.polarity[k] = random.Chance(50);
    }
    s.prepared = PrepareEquations(s.design, s.outputCount, s.polarity);
    const DeviceImage image = ComputeDeviceImage(s.prepared, s.design.header.inputCount);
    arithmeticDesigns += s.prepared.arithmetic ? 1 : 0;
    designsWithMessages += s.prepared.messages.empty() ? 0 : 1;

    const std::string context = "design " + std::to_string(seed) + ":\n" + DesignText(g);
    // Every address in rising order, as the listings walk them in the
    // device image (at most 1100 of a 12-input design: through the blocks
    // of 512 addresses that the walk crosses).
    constexpr int kWalk = 1100;
    const int addressCount = 1 << s.design.header.inputCount;
    ASSERT_EQ(image.addressCount, addressCount);
    const int first = addressCount > kWalk ? random.Below(addressCount - kWalk) : 0;
    for (int address = first; address < std::min(addressCount, first + kWalk); ++address) {
      Levels fromImage;
      fromImage.fill('?');
      for (int k = 1; k <= std::clamp(s.outputCount, 0, kLevelCount); ++k) {
        fromImage[k] = (image.words[address] >> (k - 1)) & 1 ? 'H' : 'L';
      }
      const std::string difference = s.Compare(LevelsOfAddress(address), fromImage);
      ASSERT_EQ(difference, "") << context;
    }
    // Vectors in any order, with unset (blank) levels among them, as the
    // simulation hands them over: evaluated together, compared one by one.
    constexpr int kVectors = 40;
    LevelSets vectors{};
    LevelSets outputs{};
    for (Levels& levels : outputs) levels.fill('?');
    for (int n = 0; n < kVectors; ++n) {
      Levels& levels = vectors[n];
      levels.fill(' ');
      for (int k = 1; k <= kLevelCount; ++k) {
        const int kind = random.Below(10);
        levels[k] = kind < 4 ? 'L' : kind < 8 ? 'H' : ' ';
      }
      if (random.Chance(50)) levels[1] = levels[2] = 'L';
    }
    EvaluatePrepared(s.prepared, vectors, kVectors, outputs);
    for (int n = 0; n < kVectors; ++n) {
      const std::string difference = s.Compare(vectors[n], outputs[n]);
      ASSERT_EQ(difference, "") << context;
    }
    ASSERT_EQ(LevelString(outputs[kVectors], kLevelCount), std::string(kLevelCount, '?'));
    ASSERT_EQ(s.rescanFile.bytes(), s.preparedFile.bytes()) << context;
  }
  // The generator reaches both forms and the unmatched-name messages.
  EXPECT_GT(arithmeticDesigns, kDesigns / 5);
  EXPECT_GT(designsWithMessages, kDesigns / 5);
}

// The console bytes of one evaluation: the progress mark first, then the
// messages in the order the scan meets the names, the Boolean ones before
// the hand-over to the arithmetic form, then the arithmetic ones.
TEST(PreparedEquations, ReplayTheMessagesAfterTheProgressMarkAtEveryCall) {
  StoredDesign stored;
  stored.design.store =
      StoreLines({"Q0 = A0 * NOPE", "Q1 = MISSING", "Q1,Q0 = A1,A0 .+ GONE", "FUNCTION TABLE",
                  "A0 A1 Q0 Q1", "DESCRIPTION"});
  SetPins(stored.design.header, {"A0", "A1", "A2", "A3", "A4"}, {"Q0", "Q1", "Q2", "Q3"});
  stored.design.header.equationStartLine = 1;
  stored.toFile = true;
  const Design& d = stored.design;
  const PreparedEquations prepared = PrepareEquations(d, 4, d.header.pinPolarity);
  Channels channels = stored.MakeChannels();
  for (int address : {0, 1, 4}) WriteEvaluationConsole(prepared, LevelsOfAddress(address), channels);
  const std::string messages =
      "\nERROR SYMBOL =     NOPE\r\n\nERROR SYMBOL =  MISSING\r\n"
      "\nERROR SYMBOL =     NOPE\r\n\nERROR SYMBOL =  MISSING\r\n"
      "\nERROR SYMBOL =     GONE\r\n";
  EXPECT_EQ(stored.console.bytes(), "." + messages + messages + "." + messages);
  EXPECT_EQ(stored.file.bytes(), "");
}

// The device image computes the addresses that share inputs 10 to 12 as
// one block of 512, each block from its own inputs; vectors are evaluated
// together, each in a lane of its own, unset levels included.
TEST(PreparedEquations, ImageAndVectorsGiveEachAddressItsOwnOutputs) {
  StoredDesign stored;
  stored.design.store =
      StoreLines({"Q0 = I0 * I11", "Q1 = I6 :+: I5", "/Q2 = /I7 + I1", "FUNCTION TABLE"});
  SetPins(stored.design.header,
          {"I0", "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9", "I10", "I11"},
          {"Q0", "Q1", "Q2", "Q3"});
  stored.design.header.equationStartLine = 1;
  const Design& d = stored.design;
  const PreparedEquations prepared = PrepareEquations(d, 4, d.header.pinPolarity);
  const DeviceImage image = ComputeDeviceImage(prepared, 12);
  ASSERT_EQ(image.addressCount, 4096);
  struct Case {
    const char* levels;  // inputs 1 to 12
    const char* outputs;
  };
  const Case cases[] = {
      {"HLLLLLLLLLLH", "HLLL"}, {"HLLLLLLLLLLL", "LLLL"}, {"LLLLLHHLLLLL", "LLLL"},
      {"LLLLLHLLLLLL", "LHLL"}, {"LLLLLLLHLLLL", "LLHL"}, {"LHLLLLLHLLLL", "LLLL"},
      // Unset levels: a literal on a blank input is never true, whatever
      // its polarity; in a lane input, and in an input above them.
      {"H LLLLLHLLLH", "HLHL"}, {"LLLLLLL LLLL", "LLHL"}, {"LLLLL HLLLLL", "LHLL"},
      {"LLLLLLLHL LL", "LLHL"}, {"HLLLLLLLL  H", "HLLL"}, {"HLLLLLLLLLL ", "LLLL"},
      {"HLLLLLLLLLLH", "HLLL"},
  };
  const int count = static_cast<int>(std::size(cases));
  LevelSets vectors{};
  LevelSets outputs{};
  for (Levels& levels : outputs) levels.fill('?');
  for (int n = 0; n < count; ++n) {
    for (int k = 1; k <= kLevelCount; ++k) vectors[n][k] = cases[n].levels[k - 1];
  }
  EvaluatePrepared(prepared, vectors, count, outputs);
  for (int n = 0; n < count; ++n) {
    const Case& c = cases[n];
    EXPECT_EQ(LevelString(outputs[n], kLevelCount), c.outputs + std::string(8, '?'))
        << c.levels;
    if (std::string(c.levels).find(' ') != std::string::npos) continue;
    int address = 0;
    for (int k = 1; k <= kLevelCount; ++k) {
      if (c.levels[k - 1] == 'H') address |= 1 << (k - 1);
    }
    std::string fromImage;
    for (int k = 1; k <= 4; ++k) fromImage += (image.words[address] >> (k - 1)) & 1 ? 'H' : 'L';
    EXPECT_EQ(fromImage, c.outputs) << c.levels;
  }
  // The lanes after the last vector are left as they are.
  EXPECT_EQ(LevelString(outputs[count], kLevelCount), std::string(kLevelCount, '?'));
}

}  // namespace
}  // namespace korvex::testing
