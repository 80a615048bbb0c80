// Recovery of designs from device images: the round trip through korvex's
// own loader, header, programming data and simulation on seeded images of
// every part type; the limits of a design, with the equations written
// without blanks where they fit only so, and the search that stops once
// they are past the limits; the function table's choice of vectors;
// golden files of two small structured images.
#include "assembler/readback/recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "assembler/dumps/dump_form.h"
#include "assembler/minimiser/minimiser.h"
#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/readback/assembled_design_support.h"

namespace korvex::readback {
namespace {

using testing::TextLines;

// One output of a seeded image: a few random products (some joined by
// exclusive OR), a sparse scatter of addresses, a dense scatter on small
// parts, or a constant.
std::vector<bool> RandomOutput(std::mt19937& random, int inputs) {
  const int count = 1 << inputs;
  std::vector<bool> bits(count, false);
  const int kind = static_cast<int>(random() % 5);
  if (kind == 0) {
    const bool level = random() % 2;
    bits.assign(count, level);
  } else if (kind == 1 || (kind == 2 && inputs > 5)) {
    const int products = 1 + static_cast<int>(random() % 4);
    const bool exclusive = random() % 2;
    for (int p = 0; p < products; ++p) {
      int care = 0;
      while (care == 0) care = static_cast<int>(random() % count) & static_cast<int>(random() % count);
      const int value = static_cast<int>(random() % count) & care;
      for (int a = 0; a < count; ++a) {
        if ((a & care) == value) bits[a] = exclusive ? !bits[a] : true;
      }
    }
  } else if (kind == 2) {
    for (int a = 0; a < count; ++a) bits[a] = random() % 2;
  } else {
    const int scatter = 1 + static_cast<int>(random() % (inputs > 9 ? 3 : 8));
    for (int i = 0; i < scatter; ++i) bits[random() % count] = true;
    if (kind == 4) bits.flip();
  }
  return bits;
}

std::vector<uint8_t> RandomImage(std::mt19937& random, const PartType& part) {
  std::vector<uint8_t> image(part.AddressCount(), 0);
  for (int k = 0; k < part.outputs; ++k) {
    const std::vector<bool> bits = RandomOutput(random, part.inputs);
    for (int a = 0; a < part.AddressCount(); ++a) image[a] |= static_cast<uint8_t>(bits[a] << k);
  }
  // Bits above a 4-output part's outputs are noise that no design keeps.
  if (part.outputs == 4) {
    for (uint8_t& byte : image) byte |= static_cast<uint8_t>(random() & 0xF0);
  }
  return image;
}

std::vector<uint8_t> Masked(std::vector<uint8_t> image, const PartType& part) {
  for (uint8_t& byte : image) byte &= static_cast<uint8_t>(part.OutputMask());
  return image;
}

// The recovered design is accepted by korvex, gives the image exactly,
// passes its own simulation, names no unknown pin and keeps every limit,
// with the loader counting what the writer said.
void ExpectSoundRoundTrip(const PartType& part, const std::vector<uint8_t>& image,
                          const RecoveredDesign& design) {
  EXPECT_TRUE(design.proven) << design.text;
  const testing::AssembledDesign assembled = testing::AssembleDesign(design.text);
  ASSERT_TRUE(assembled.accepted) << assembled.console << design.text;
  EXPECT_EQ(assembled.image, Masked(image, part)) << design.text;
  EXPECT_EQ(assembled.console.find("ERROR SYMBOL"), std::string::npos) << assembled.console;
  const std::string pass = "\r\n\nPASS SIMULATION\r\n";
  EXPECT_EQ(assembled.simulation.substr(assembled.simulation.size() - pass.size()), pass)
      << assembled.simulation;
  char summary[80];
  std::snprintf(summary, sizeof summary, "KVR DESIGN FILE READ - %5d LINES%6ld CHARACTERS", design.lines,
                design.characters);
  EXPECT_NE(assembled.console.find(summary), std::string::npos) << assembled.console;
  EXPECT_LE(design.lines, 250);
  EXPECT_LE(design.characters, 9999);
  for (const std::string& line : TextLines(design.text)) {
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
  }
}

// The seeded images come from one stream over every part type in turn, so
// that each part type's images stay the same whichever of them runs; each
// part type is a case of its own, which keeps each run short under the
// sanitizers.
constexpr int kSeededRounds = 6;

std::vector<PartType> SeededPartTypes() {
  std::vector<PartType> parts;
  for (int inputs : {5, 8, 9, 10, 11, 12}) {
    for (int outputs : {4, 8}) parts.push_back(PartType{inputs, outputs, inputs % 2 ? 'R' : 'P'});
  }
  return parts;
}

std::vector<std::vector<uint8_t>> SeededImages(size_t partIndex) {
  std::mt19937 random(1414);
  const std::vector<PartType> parts = SeededPartTypes();
  std::vector<std::vector<uint8_t>> images;
  for (size_t index = 0; index <= partIndex; ++index) {
    images.clear();
    for (int round = 0; round < kSeededRounds; ++round) images.push_back(RandomImage(random, parts[index]));
  }
  return images;
}

class SeededRoundTrip : public ::testing::TestWithParam<size_t> {};

TEST_P(SeededRoundTrip, RecoveredDesignGivesTheImage) {
  const PartType part = SeededPartTypes().at(GetParam());
  const std::vector<std::vector<uint8_t>> images = SeededImages(GetParam());
  int fitted = 0;
  for (int round = 0; round < kSeededRounds; ++round) {
    SCOPED_TRACE(PartTypeName(part) + " round " + std::to_string(round));
    const std::vector<uint8_t>& image = images[round];
    const DesignPins pins = round % 2 ? DefaultPins(part)
                                      : DesignPins{[&] {
                                                     std::vector<std::string> names;
                                                     for (int i = 0; i < part.inputs; ++i) names.push_back("ADDR_" + std::to_string(i));
                                                     return names;
                                                   }(),
                                                   [&] {
                                                     std::vector<std::string> names;
                                                     for (int k = 0; k < part.outputs; ++k) names.push_back("Q" + std::to_string(k));
                                                     return names;
                                                   }()};
    ASSERT_EQ(PinsProblem(part, pins), "");
    const RecoveredDesign design = RecoverDesign(part, image, pins, {"seeded.bin", "BINARY IMAGE"});
    if (!design.fits) {
      EXPECT_TRUE(design.characters > 9999 || design.lines > 250);
      continue;
    }
    ++fitted;
    ExpectSoundRoundTrip(part, image, design);
    EXPECT_EQ(RecoverDesign(part, image, pins, {"seeded.bin", "BINARY IMAGE"}).text, design.text)
        << "the same image gives the same design";
  }
  EXPECT_GE(fitted, kSeededRounds * 3 / 4) << "most seeded images fit a design";
}

INSTANTIATE_TEST_SUITE_P(EveryPartType, SeededRoundTrip, ::testing::Range<size_t>(0, SeededPartTypes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           const PartType part = SeededPartTypes().at(info.param);
                           return "in" + std::to_string(part.inputs) + "_out" + std::to_string(part.outputs);
                         });

// Dense noise: the first output's equation alone is past the limits, so
// the search stops there, with that output's figures as lower bounds.
TEST(RecoveryTest, AnImageThatNoDesignHolds) {
  std::mt19937 random(7);
  const PartType part{12, 8, 'P'};
  std::vector<uint8_t> image(part.AddressCount());
  for (uint8_t& byte : image) byte = static_cast<uint8_t>(random());
  const RecoveredDesign design = RecoverDesign(part, image, DefaultPins(part), {"noise.bin", "BINARY IMAGE"});
  EXPECT_FALSE(design.fits);
  EXPECT_TRUE(design.text.empty());
  EXPECT_GT(design.characters, 9999);
  EXPECT_EQ(design.equations, 1);
  const std::vector<OutputForm> first = {MinimiseOutput(OutputColumn(image, part.inputs, 0))};
  const DesignSize least =
      LeastDesignSize(part, DefaultPins(part), first, image, {"noise.bin", "BINARY IMAGE"});
  EXPECT_EQ(design.characters, least.characters);
  EXPECT_EQ(design.lines, least.lines);
}

// Images whose equations with blanks around the operators are past the
// limits: the same equations without blanks ("O1=I1*/I2+I3", continuation
// lines beginning with their operator) read back as the image.
struct PackedCase {
  const char* name;
  PartType part;
  double density;  // of 'H' in every output; 0: every byte at random
};

void PrintTo(const PackedCase& c, std::ostream* os) { *os << c.name; }

const PackedCase kPackedCases[] = {
    {"sparse_scatter_in12_out8", {12, 8, 'P'}, 0.01},
    {"noise_in8_out8", {8, 8, 'P'}, 0},
    {"noise_in9_out4", {9, 4, 'R'}, 0},
};

// A case of its own for each image, which keeps each run short under the
// sanitizers.
class FitsOnlyWithoutBlanks : public ::testing::TestWithParam<PackedCase> {};

TEST_P(FitsOnlyWithoutBlanks, RecoveredDesignGivesTheImage) {
  const PackedCase& c = GetParam();
  std::mt19937 random(12);
  std::bernoulli_distribution high(c.density);
  std::vector<uint8_t> image(c.part.AddressCount());
  for (uint8_t& byte : image) {
    if (c.density == 0) {
      byte = static_cast<uint8_t>(random());
      continue;
    }
    for (int k = 0; k < c.part.outputs; ++k) byte = static_cast<uint8_t>(byte | high(random) << k);
  }
  const DesignPins pins = DefaultPins(c.part);
  const RecoveredDesign design = RecoverDesign(c.part, image, pins, {"packed.bin", "BINARY IMAGE"});
  ASSERT_TRUE(design.fits) << design.characters << " characters, " << design.lines << " lines";
  ExpectSoundRoundTrip(c.part, image, design);
  // Between the blank line after the pin lists and the one before the
  // table: the equations, without a blank; every operator (one '+' or
  // '*' in each) and every '=' would have taken two blanks more.
  const std::vector<std::string> lines = TextLines(design.text);
  size_t at = 0;
  while (at < lines.size() && !lines[at].empty()) ++at;
  int output = 0, operators = 0;
  for (++at; at < lines.size() && !lines[at].empty(); ++at) {
    const std::string& line = lines[at];
    EXPECT_EQ(line.find(' '), std::string::npos) << line;
    if (line.rfind("O" + std::to_string(output + 1) + "=", 0) == 0) ++output;
    else EXPECT_NE(std::string("+*:").find(line[0]), std::string::npos) << line;
    for (char symbol : {'+', '*', '='}) {
      operators += static_cast<int>(std::count(line.begin(), line.end(), symbol));
    }
  }
  EXPECT_EQ(output, c.part.outputs);
  std::vector<OutputForm> forms;
  for (int k = 0; k < c.part.outputs; ++k) {
    forms.push_back(MinimiseOutput(OutputColumn(image, c.part.inputs, k)));
  }
  const DesignSize packed = LeastDesignSize(c.part, pins, forms, image, {"packed.bin", "BINARY IMAGE"});
  EXPECT_GT(packed.characters + 2 * operators, 9999) << "the equations with blanks would not have fitted";
}

INSTANTIATE_TEST_SUITE_P(Images, FitsOnlyWithoutBlanks, ::testing::ValuesIn(kPackedCases),
                         [](const ::testing::TestParamInfo<PackedCase>& info) {
                           return std::string(info.param.name);
                         });

// Where not every address fits: every product of every equation is true
// in some vector, every output that has both levels shows both, and the
// room left is filled.
TEST(RecoveryTest, FunctionTableShowsEveryProductAndBothLevels) {
  std::mt19937 random(99);
  const PartType part{12, 8, 'P'};
  std::vector<uint8_t> image;
  RecoveredDesign design;
  do {
    image = RandomImage(random, part);
    design = RecoverDesign(part, image, DefaultPins(part), {"x.bin", "BINARY IMAGE"});
  } while (!design.fits);
  const std::vector<std::string> lines = TextLines(design.text);
  std::vector<int> vectors;
  bool inTable = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '-') {
      inTable = !inTable;
      continue;
    }
    if (!inTable) continue;
    int address = 0, column = 0;
    for (char c : line) {
      if (c != 'L' && c != 'H') continue;
      if (column < part.inputs && c == 'H') address |= 1 << column;
      ++column;
    }
    ASSERT_EQ(column, part.inputs + part.outputs) << line;
    vectors.push_back(address);
  }
  EXPECT_EQ(static_cast<int>(vectors.size()), design.vectors);
  EXPECT_TRUE(std::is_sorted(vectors.begin(), vectors.end()));
  EXPECT_EQ(std::set<int>(vectors.begin(), vectors.end()).size(), vectors.size());
  EXPECT_TRUE(design.lines == 250 || design.characters > 9999 - 30) << "the room is filled";
  for (int k = 0; k < part.outputs; ++k) {
    SCOPED_TRACE("output " + std::to_string(k + 1));
    const TruthColumn column = OutputColumn(image, part.inputs, k);
    const OutputForm form = MinimiseOutput(column);
    bool low = false, high = false;
    for (int a : vectors) (column.At(a) ? high : low) = true;
    if (HighCount(column) > 0 && HighCount(column) < column.AddressCount()) {
      EXPECT_TRUE(low && high);
      for (const XorGroup& group : form.expression.groups) {
        for (const Product& product : group) {
          bool shown = false;
          for (int a : vectors) shown = shown || ProductTrue(product, a);
          EXPECT_TRUE(shown);
        }
      }
    }
  }
}

TEST(RecoveryTest, PinNames) {
  const PartType part{5, 4, 'P'};
  const struct {
    DesignPins pins;
    std::string problem;
  } cases[] = {
      {{{"A", "B", "C", "D", "E", "F"}, {"W", "X", "Y", "Z"}}, "6 input names for the 5 inputs of a KVR5P4"},
      {{{"A", "B", "C", "D", "E"}, {"V", "W", "X", "Y", "Z"}}, "5 output names for the 4 outputs of a KVR5P4"},
      // Fewer names than pins: the rest are called I<i> and O<k>, which no
      // name given may be.
      {{{"A", "B", "C", "D"}, {"W", "X", "Y"}}, ""},
      {{{}, {}}, ""},
      {{{"I2"}, {}}, "the pin name 'I2' is given to another pin, but input 2, which the names leave out, is called so"},
      {{{"A"}, {"W", "I6"}}, ""},
      {{{"A"}, {"W", "I5"}}, "the pin name 'I5' is given to another pin, but input 5"},
      {{{"A"}, {"O3"}}, "the pin name 'O3' is given to another pin, but output 3"},
      {{{"O1", "I1"}, {"W"}}, ""},
      {{{"A", "B", "C", "D", "E"}, {"W", "X", "Y", "A"}}, "the pin name 'A' is given twice"},
      {{{"A", "B", "C", "D", "LONGNAME9"}, {"W", "X", "Y", "Z"}}, "'LONGNAME9' is longer than 8 characters"},
      {{{"A", "B", "C", "D", "/E"}, {"W", "X", "Y", "Z"}}, "'/E' holds a character"},
      {{{"A", "B", "C", "D", "E"}, {"W", "X", "Y.1", "Z"}}, "'Y.1' holds a character"},
      {{{"A", "B", "C", "D", "E"}, {"W", "X", "-Y", "Z"}}, "'-Y' begins with '-'"},
      {{{"A", "B", "C", "D", ""}, {"W", "X", "Y", "Z"}}, "a pin name is empty"},
      {{{"A", "B", "C", "D", "E"}, {"TABLE"}}, "'TABLE' is a word of the design file's layout"},
      {{{"A", "B", "C", "D", "E"}, {"W", "X", "Y", "Z"}}, ""},
  };
  for (const auto& c : cases) {
    const std::string problem = PinsProblem(part, c.pins);
    EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
    EXPECT_EQ(problem.empty(), c.problem.empty());
  }
}

// The line that names the dump: as given, unprintable bytes as '?', a
// long path keeping its end, where the file's own name is.
TEST(RecoveryTest, TheHeaderNamesTheDump) {
  const PartType part{5, 4, 'P'};
  const std::vector<uint8_t> image(32, 0x05);
  const std::string longPath = std::string(90, 'd') + "/read.bin";
  const struct {
    std::string dumpName;
    std::string line;
  } cases[] = {
      {"read.bin", "FROM read.bin"},
      {std::string("x\ty\001z.bin"), "FROM x?y?z.bin"},
      {longPath, "FROM ..." + longPath.substr(longPath.size() - 71)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dumpName);
    const RecoveredDesign design = RecoverDesign(part, image, DefaultPins(part), {c.dumpName, "BINARY IMAGE"});
    ASSERT_TRUE(design.fits);
    const std::vector<std::string> lines = TextLines(design.text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.line);
    EXPECT_LE(lines[1].size(), 79u);
    ExpectSoundRoundTrip(part, image, design);
  }
}

// Goldens: a change of the minimiser's output or of the layout shows here.
TEST(RecoveryTest, GoldenDesignsOfTwoStructuredImages) {
  const struct {
    const char* example;
    PartType part;
    DesignPins pins;
    const char* golden;
  } cases[] = {
      {"decoder.kvr", {5, 8, 'P'}, {{"A0", "A1", "A2", "G1", "G2"}, {"Y0", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7"}},
       "assembler/readback/fixtures/decoder_recovered.kvr"},
      {"adder.kvr", {8, 8, 'P'}, DefaultPins({8, 8, 'P'}), "assembler/readback/fixtures/adder_recovered.kvr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example);
    const testing::AssembledDesign example = testing::AssembleDesign(testing::ReadExample(c.example));
    ASSERT_TRUE(example.accepted);
    const dumps::DumpReading dump =
        dumps::ReadDump(example.intelHex, dumps::DumpForm::kIntelHex, c.part.inputs);
    ASSERT_TRUE(dump.ok);
    const RecoveredDesign design =
        RecoverDesign(c.part, dump.image, c.pins, {std::string(c.example, 0, std::string(c.example).find('.')) + ".hex", "INTEL HEX"});
    ASSERT_TRUE(design.fits);
    EXPECT_TRUE(testing::MatchesGolden(design.text, c.golden));
    ExpectSoundRoundTrip(c.part, dump.image, design);
  }
}

}  // namespace
}  // namespace korvex::readback
