// Pin lists shorter than the part and names that a list takes in, end to
// end: the warnings of the checks, and the labels that every report gives
// the pins (verify, the Verilog module, the value change dump, a design
// recovered from the image), one table of designs.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {
namespace {

const std::string kDesign = "PINS.KVR";

// A KVR5P4 design: the pin lists, the equations (products of inputs
// written without '/', so every output is L at address 0) and the
// function table.
std::string Design(const std::string& pinLists, const std::string& equations,
                   const std::string& table) {
  return "KVR5P4\nPIN LISTS\nPINS\nREV A\n" + pinLists + equations + "\nFUNCTION TABLE\n" + table +
         "DESCRIPTION\n";
}

const std::string kEnd =
    "end the output pin list with one more word that names no pin, such as END, and a lone '.' "
    "at the start of the next line";

struct PinListCase {
  const char* what;
  std::string design;
  std::vector<std::string> warnings;  // standard error, without the file name
  std::vector<std::string> inputs;    // the labels of inputs 1 to 5
  std::vector<std::string> outputs;   // and of outputs 1 to 4
  std::vector<std::string> dumped;    // the signals of the value change dump, less
                                      // the suffixes _expected and _mismatch
};

std::vector<PinListCase> Cases() {
  const std::string xyz = "X = A * B\nY = C * D\nZ = E * A\n";
  const std::string table = "A B X\n-----\nL L L\nH H H\n-----\n";
  return {
      {"short input list",
       Design(". INPUTS  A B C\n. OUTPUTS X Y Z W\n", "X = A * B\nY = A * C\nZ = B * C\nW = C\n",
              table),
       {},
       {"A", "B", "C", "I4", "I5"},
       {"X", "Y", "Z", "W"},
       {"A", "B", "X", "X", "X"}},
      {"short output list ended with END and a lone '.'",
       Design(". INPUTS  A B C D E\n. OUTPUTS X Y Z END\n.\n", xyz, table),
       {},
       {"A", "B", "C", "D", "E"},
       {"X", "Y", "Z", "O4"},
       {"A", "B", "X", "X", "X"}},
      {"the first equation's left side taken in",
       Design(". INPUTS  A B C D E\n. OUTPUTS X Y Z\n", xyz, table),
       {"7:1: warning: X, the first equation's left side, ended the output pin list before it "
        "was full and took the slot of output 4 (output 1 has that name); " + kEnd},
       {"A", "B", "C", "D", "E"},
       {"X", "Y", "Z", "O4"},
       {"A", "B", "X", "X", "X"}},
      // Z ends the list uncounted; its equation and the table's column
      // reach output 3 all the same.
      {"the word before a lone '.' written by an equation",
       Design(". INPUTS  A B C D E\n. OUTPUTS X Y Z .\n", xyz, "A E Z\n-----\nL L L\nH H H\n-----\n"),
       {"6:15: warning: Z, the word before the lone '.' that ends the output pin list, is no output "
        "of the list but took the slot of output 3, which an equation drives; " + kEnd},
       {"A", "B", "C", "D", "E"},
       {"X", "Y", "O3", "O4"},
       {"A", "E", "O3", "O3", "O3"}},
      {"a keyword taken in at the end of the output list",
       Design(". INPUTS  A B C D E\n. OUTPUTS X Y Z\n  EQUATIONS .\n", xyz, table),
       {"7:3: warning: EQUATIONS, the word before the lone '.' that ends the output pin list, is "
        "no output of the list but took the slot of output 4 (EQUATIONS is a word of the design "
        "file's layout); " + kEnd},
       {"A", "B", "C", "D", "E"},
       {"X", "Y", "Z", "O4"},
       {"A", "B", "X", "X", "X"}},
      {"a keyword in the input list",
       Design(". INPUTS  A B INPUTS C\n. OUTPUTS X Y Z END\n.\n",
              "X = A * B\nY = C * B\nZ = A * C\n", table),
       {"5:15: warning: INPUTS is a word of the design file's layout, not a pin: the input pin "
        "list took it in as input 3; the input pin list ends at its last input, before the lone "
        "'.' of the output pin list"},
       {"A", "B", "I3", "C", "I5"},
       {"X", "Y", "Z", "O4"},
       {"A", "B", "X", "X", "X"}},
      {"repeated names",
       Design(". INPUTS  A B A C\n. OUTPUTS X Y Y END\n.\n", "X = A * B\nY = C * B\n", table),
       {"5:15: warning: A repeats input 1: the input pin list took it in as input 3, which no "
        "name reaches (a name stands for its lowest pin); the input pin list ends at its last "
        "input, before the lone '.' of the output pin list",
        "6:15: warning: Y repeats output 2: the output pin list took it in as output 3, which no "
        "name reaches (a name stands for its lowest pin); " + kEnd},
       {"A", "B", "I3", "C", "I5"},
       {"X", "Y", "O3", "O4"},
       {"A", "B", "X", "X", "X"}},
      // The label of an unnamed pin never repeats a name of the lists.
      {"a pin named as an unnamed pin is labelled",
       Design(". INPUTS  A B C D E\n. OUTPUTS O4 Y END\n.\n", "O4 = A * B\nY = C * D\n",
              "A B O4\n-----\nL L L\nH H H\n-----\n"),
       {},
       {"A", "B", "C", "D", "E"},
       {"O4", "Y", "O3", "O4_2"},
       {"A", "B", "O4", "O4", "O4"}},
  };
}

// The address line of verify for a dump whose four output bits at
// address 0 are all flipped: every input L, every output expected L and
// read H.
std::string AddressZeroLine(const PinListCase& c) {
  std::string line = "0000:";
  for (const std::string& input : c.inputs) line += " " + input + "=L";
  line += " EXPECTED";
  for (const std::string& output : c.outputs) line += " " + output + "=L*";
  line += " READ";
  for (const std::string& output : c.outputs) line += " " + output + "=H*";
  return line + "\n";
}

// The labels up to the last one that is not the label of an unnamed pin:
// the names to give --recover for the same labels.
std::string GivenNames(const std::vector<std::string>& labels, char letter) {
  size_t named = labels.size();
  while (named > 0 && labels[named - 1] == letter + std::to_string(named)) --named;
  std::string names;
  for (size_t n = 0; n < named; ++n) names += (n ? "," : "") + labels[n];
  return names;
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m) {
    found.push_back((*m)[1]);
  }
  return found;
}

TEST(PinLists, WarningsAndTheLabelsOfEveryReport) {
  for (const PinListCase& c : Cases()) {
    SCOPED_TRACE(std::string(c.what) + ":\n" + c.design);
    std::string warnings;
    for (const std::string& w : c.warnings) warnings += kDesign + ":" + w + "\n";

    const KorvexRun image = RunKorvex("", {{kDesign, c.design}}, {"-f", "binary", kDesign});
    ASSERT_EQ(image.exitStatus, 0) << image.standardError;
    EXPECT_EQ(image.standardError, warnings);
    ASSERT_EQ(image.standardOutput.size(), 32u);
    std::string flipped = image.standardOutput;
    flipped[0] = static_cast<char>(flipped[0] ^ 0x0F);

    const KorvexRun verify =
        RunKorvex("", {{kDesign, c.design}, {"READ.BIN", flipped}}, {"--verify=READ.BIN", kDesign});
    EXPECT_EQ(verify.exitStatus, 1);
    EXPECT_EQ(verify.standardError, warnings);
    EXPECT_EQ(verify.standardOutput.substr(0, AddressZeroLine(c).size()), AddressZeroLine(c));

    const KorvexRun module = RunKorvex("", {{kDesign, c.design}}, {"-f", "verilog", kDesign});
    EXPECT_EQ(module.standardError, warnings);
    std::vector<std::string> ports = c.inputs;
    ports.insert(ports.end(), c.outputs.begin(), c.outputs.end());
    EXPECT_EQ(Matches(module.standardOutput, R"((?:^|\n)  (?:input |output) wire (\w+))"), ports);

    const KorvexRun dump = RunKorvex("", {{kDesign, c.design}}, {"-f", "vcd", kDesign});
    // The signal of each column; an output column's _expected and
    // _mismatch follow it.
    EXPECT_EQ(Matches(dump.standardOutput, R"(\$var wire 1 \S+ (\w+?)(?:_expected|_mismatch)? \$end)"),
              c.dumped);

    // A design recovered from the image, given the names of the labels,
    // labels its pins alike.
    const KorvexRun recovered = RunKorvex(
        "", {{"IMAGE.BIN", image.standardOutput}},
        {"--recover=IMAGE.BIN", "--part=KVR5P4", "--inputs=" + GivenNames(c.inputs, 'I'),
         "--outputs=" + GivenNames(c.outputs, 'O'), "-o", "RECOVERED.KVR"});
    ASSERT_EQ(recovered.exitStatus, 0) << recovered.standardError;
    const KorvexRun again =
        RunKorvex("", {{"RECOVERED.KVR", recovered.files.at("RECOVERED.KVR")}, {"READ.BIN", flipped}},
                  {"--verify=READ.BIN", "RECOVERED.KVR"});
    EXPECT_EQ(again.standardError, "");
    EXPECT_EQ(again.standardOutput.substr(0, AddressZeroLine(c).size()), AddressZeroLine(c));
  }
}

// --recover with fewer names than pins: the rest are I<i> and O<k>.
TEST(PinLists, RecoverWithShortNameLists) {
  const std::string image(32, '\x05');
  const KorvexRun run = RunKorvex("", {{"IMAGE.BIN", image}},
                                  {"--recover=IMAGE.BIN", "--part=KVR5P4", "--inputs=CLK,EN",
                                   "--outputs=Q0"});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  const std::vector<std::string> lines = TextLines(run.standardOutput);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], ". INPUTS  CLK EN I3 I4 I5");
  EXPECT_EQ(lines[5].substr(0, 21), ". OUTPUTS Q0 O2 O3 O4");
}

}  // namespace
}  // namespace korvex::testing
