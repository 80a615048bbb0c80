// korvex in batch mode, end to end: the built program run with a command
// line in a fresh directory. The batch bytes of every format equal the
// dialogue's output file for that operation; faulty designs give their
// diagnostics, exit status and no output file; usage and host failures
// give status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/outputs/hdl_support.h"

namespace korvex::testing {
namespace {

const std::string kDesign = "DESIGN.KVR";

std::string Comparator() { return ReadTestFile("assembler/frontend/fixtures/batch/comparator.kvr"); }

// text with its one occurrence of from replaced by to.
std::string With(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    throw std::runtime_error("not once in the design: " + from);
  }
  return text.replace(at, from.size(), to);
}

// text with every occurrence of from replaced by to.
std::string WithAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The dialogue's output file for one operation less the page-eject lines
// before it and before Q, and less the closing fill.
std::string DialogueFileBytes(const std::string& design, char code) {
  const KorvexRun run =
      RunKorvex(kDesign + "\nOUT\n" + code + "\nQ\nN\n", {{kDesign, design}});
  std::string bytes = run.files.at("OUT");
  const size_t fill = bytes.find_last_of('\x1a');
  if (fill != std::string::npos &&
      bytes.find_first_not_of('\0', fill + 1) == std::string::npos) {
    bytes.resize(fill);
  }
  const std::string eject = "\x0c\r\n";
  EXPECT_EQ(bytes.substr(0, 3), eject);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), eject);
  return bytes.substr(3, bytes.size() - 6);
}

// The data bytes of Intel HEX records.
std::string HexData(const std::string& records) {
  std::string data;
  size_t at = 0;
  while ((at = records.find(':', at)) != std::string::npos) {
    const int count = std::stoi(records.substr(at + 1, 2), nullptr, 16);
    for (int i = 0; i < count; ++i) {
      data += static_cast<char>(std::stoi(records.substr(at + 9 + 2 * i, 2), nullptr, 16));
    }
    ++at;
  }
  return data;
}

// Designs made up from a seed: any part type, pin lists shorter than the
// part, Boolean or arithmetic equations over pins and stray names, and a
// function table of made-up vectors, so that the simulation also reports
// differences.
std::string GeneratedDesign(unsigned seed) {
  std::mt19937 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int inputCounts[] = {5, 8, 9, 10, 11, 12};
  const int inputs = inputCounts[below(6)];
  const int outputs = below(2) ? 8 : 4;
  const int inputsListed = 1 + below(inputs);
  const int outputsListed = 1 + below(outputs);
  std::vector<std::string> in, out;
  std::string text = "KVR" + std::to_string(inputs) + (below(2) ? "P" : "R") +
                     std::to_string(outputs) + "\nGENERATED\nDESIGN " + std::to_string(seed) +
                     "\nREV A\n. INPUTS";
  for (int i = 0; i < inputsListed; ++i) {
    in.push_back((below(4) == 0 ? "/" : "") + std::string("I") + std::to_string(i));
    text += " " + in.back();
  }
  text += "\n. OUTPUTS";
  for (int k = 0; k < outputsListed; ++k) {
    out.push_back("O" + std::to_string(k));
    text += " " + out.back();
  }
  text += below(2) ? " .\n" : "\n";
  auto inputName = [&] {
    std::string name = in[static_cast<size_t>(below(inputsListed))];
    if (name[0] == '/') name.erase(0, 1);
    if (below(12) == 0) name = "STRAY";
    return (below(3) == 0 ? "/" : "") + name;
  };
  if (below(4) == 0) {
    text += out[0];
    for (int k = 1; k < outputsListed; ++k) text += "," + out[static_cast<size_t>(k)];
    text += " = " + inputName() + "," + inputName() + " .+ " + inputName() + "\n";
  } else {
    const char* ops[] = {" * ", " + ", " :+: ", " :*: "};
    for (int k = 0; k < outputsListed; ++k) {
      if (k > 0 && below(5) == 0) continue;
      text += (below(4) == 0 ? "/" : "") + out[static_cast<size_t>(k)] + " = " + inputName();
      for (int n = below(6); n > 0; --n) text += ops[below(4)] + inputName();
      text += below(3) == 0 ? "\n   ; more\n" : "\n";
    }
  }
  text += "FUNCTION TABLE\n";
  for (const std::string& name : in) text += name + " ";
  for (const std::string& name : out) text += name + " ";
  text += "\n----\n";
  for (int v = below(8); v > 0; --v) {
    for (size_t n = 0; n < in.size() + out.size(); ++n) text += below(2) ? "H " : "L ";
    text += "\n";
  }
  text += "----\nDESCRIPTION\n";
  return text;
}

struct BatchDesign {
  std::string what;
  std::string text;
};

// The examples, the comparator and designs generated from 12 seeds.
std::vector<BatchDesign> BatchDesigns() {
  std::vector<BatchDesign> designs = {{"decoder", ReadExample("decoder.kvr")},
                                      {"adder", ReadExample("adder.kvr")},
                                      {"multiply_add", ReadExample("multiply_add.kvr")},
                                      {"comparator", Comparator()}};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    designs.push_back({"generated " + std::to_string(seed), GeneratedDesign(seed)});
  }
  return designs;
}

TEST(Batch, EveryFormatWritesTheBytesOfTheDialoguesFile) {
  const std::vector<BatchDesign> designs = BatchDesigns();
  const struct {
    const char* format;
    char code;
  } formats[] = {{"intel-hex", 'I'},   {"ascii-hex", 'H'},  {"truth-table", 'T'},
                 {"brief-table", 'B'}, {"hex-table", 'A'},  {"simulation", 'S'},
                 {"echo", 'E'}};
  for (const BatchDesign& design : designs) {
    SCOPED_TRACE(design.what + ":\n" + design.text);
    for (const auto& f : formats) {
      SCOPED_TRACE(f.format);
      const std::string expected = DialogueFileBytes(design.text, f.code);
      const KorvexRun toFile = RunKorvex(
          "", {{kDesign, design.text}}, {"--no-check", "-q", "-f", f.format, "-o", "OUT", kDesign});
      ASSERT_TRUE(toFile.files.count("OUT")) << toFile.standardError;
      EXPECT_EQ(Escaped(toFile.files.at("OUT")), Escaped(expected));
      EXPECT_EQ(toFile.standardOutput, "");
      const KorvexRun toOutput =
          RunKorvex("", {{kDesign, design.text}}, {"--no-check", "-q", "--format", f.format, kDesign});
      EXPECT_EQ(Escaped(toOutput.standardOutput), Escaped(expected));
      EXPECT_EQ(toOutput.exitStatus, toFile.exitStatus);
    }
    // The device image: the data bytes of the programming data, one per
    // address of the part type.
    const KorvexRun binary =
        RunKorvex("", {{kDesign, design.text}}, {"--no-check", "-q", "--format=binary", kDesign});
    EXPECT_EQ(Escaped(binary.standardOutput), Escaped(HexData(DialogueFileBytes(design.text, 'I'))));
  }
}

// A Verilog program that loads the memory file +file= into addresses 0
// to +last= of a 4096-word memory of 9-bit words, every word 100 (hex)
// before, and prints every word: the words of the image, then 100 for
// every address past the part. Both tools warn when the file holds fewer
// or more words than the range.
constexpr char kMemoryReader[] = R"(module read;
  reg [8:0] rom [0:4095];
  reg [8*64-1:0] file;
  integer last, i;
  initial begin
    for (i = 0; i < 4096; i = i + 1) rom[i] = 9'h100;
    if ($value$plusargs("file=%s", file) && $value$plusargs("last=%d", last)) begin
      $readmemh(file, rom, 0, last);
      for (i = 0; i < 4096; i = i + 1) $display("%h", rom[i]);
    end
    $finish;
  end
endmodule
)";

// The S-records that korvex writes, read by srec_cat and by objcopy, and
// the memory file, read by Icarus Verilog's and Verilator's $readmemh,
// give the device image at every address; the S-records that srec_cat and
// objcopy write of the image verify against the design.
TEST(Batch, OtherToolsReadTheImageFormatsAsTheImage) {
  ToolDirectory dir;
  dir.Write("read.v", kMemoryReader);
  const ToolRun icarus = RunTool(dir, "iverilog -o icarus read.v");
  ASSERT_EQ(icarus.status, 0) << icarus.output;
  const ToolRun verilator = RunTool(dir, "verilator --binary -o verilated read.v");
  ASSERT_EQ(verilator.status, 0) << verilator.output;
  for (const BatchDesign& design : BatchDesigns()) {
    SCOPED_TRACE(design.what + ":\n" + design.text);
    auto written = [&](const char* format) {
      return RunKorvex("", {{kDesign, design.text}}, {"--no-check", "-q", "-f", format, kDesign})
          .standardOutput;
    };
    const std::string image = written("binary");
    ASSERT_GE(image.size(), 32u);
    dir.Write("image.srec", written("srec"));
    dir.Write("image.memh", written("memh"));

    const ToolRun records = RunTool(dir,
                                    "srec_cat image.srec -o srec_cat.bin -binary && "
                                    "objcopy -I srec -O binary image.srec objcopy.bin");
    ASSERT_EQ(records.status, 0) << records.output;
    EXPECT_EQ(records.output, "");
    for (const char* read : {"srec_cat.bin", "objcopy.bin"}) {
      EXPECT_EQ(Escaped(dortest::ReadBytes(dir.scratch.File(read))), Escaped(image)) << read;
    }
    // And the other way: what those tools write of the image, korvex's
    // --verify reads as the image.
    dir.Write("image.bin", image);
    const ToolRun others = RunTool(dir,
                                    "srec_cat image.bin -binary -o srec_cat.srec && "
                                    "objcopy -I binary -O srec image.bin objcopy.srec");
    ASSERT_EQ(others.status, 0) << others.output;
    for (const char* dump : {"srec_cat.srec", "objcopy.srec"}) {
      const KorvexRun verified =
          RunKorvex("", {{kDesign, design.text}, {dump, dortest::ReadBytes(dir.scratch.File(dump))}},
                    {"--no-check", "-q", std::string("--verify=") + dump, kDesign});
      EXPECT_EQ(verified.standardOutput,
                "ALL " + std::to_string(image.size()) + " ADDRESSES MATCH\n")
          << dump << ": " << verified.standardError;
    }

    std::string expected;
    for (size_t address = 0; address < 4096; ++address) {
      static const char kDigits[] = "0123456789abcdef";
      const unsigned char word = address < image.size() ? image[address] : 0;
      expected += address < image.size()
                      ? std::string("0") + kDigits[word >> 4] + kDigits[word & 15] + "\n"
                      : std::string("100\n");
    }
    const std::string plusargs =
        " +file=image.memh +last=" + std::to_string(image.size() - 1);
    for (const char* run : {"vvp -n icarus", "obj_dir/verilated"}) {
      SCOPED_TRACE(run);
      const ToolRun loaded = RunTool(dir, run + plusargs);
      EXPECT_EQ(loaded.status, 0);
      // The words, then what each simulator says of $finish.
      const std::string& words = loaded.output;
      size_t differ = 0;
      while (differ < expected.size() && differ < words.size() && words[differ] == expected[differ]) {
        ++differ;
      }
      EXPECT_EQ(differ, expected.size())
          << "differs from the image at byte " << differ << ": "
          << words.substr(differ - std::min<size_t>(differ, 40), 120);
    }
  }
}

struct FaultCase {
  const char* what;
  std::string design;                 // the design file; none when empty
  std::vector<std::string> options;   // before the design file name
  std::vector<std::string> stderrLines;
  int status;
  bool outputWritten;
  std::string oldOutput = {};  // OUT.HEX before the run, when not empty
};

std::vector<FaultCase> FaultCases() {
  const std::string good = Comparator();
  const std::string noGt = With(With(good, "GT = EN * A1 * /B1 +\n     EN * A1 :*: B1 * A0 * /B0\n", ""),
                                "EQ LT GT\n---", "EQ LT\n---");
  std::string tooLong = good;
  for (int n = 0; n < 240; ++n) tooLong += "; more\n";
  const std::string e = kDesign + ":";
  return {
      {"the comparator passes", good, {}, {}, 0, true},
      {"the decoder passes", ReadExample("decoder.kvr"), {}, {}, 0, true},
      // Its output list ends at a lone '.' after EQUATIONS: a name taken
      // in but the left side of no equation.
      {"the adder passes", ReadExample("adder.kvr"), {}, {}, 0, true},
      {"the multiplier passes", ReadExample("multiply_add.kvr"), {}, {}, 0, true},
      {"wrong part type", With(good, "KVR5P4", "KVR7P4"), {},
       {e + "1:1: error: part type KVR7P4 is incorrect: a part type is KVR, the number of "
            "inputs (5, 8, 9, 10, 11 or 12), P or R, and the number of outputs (4 or 8), as "
            "in KVR8P4"},
       1, false},
      {"missing keyword", With(good, "DESCRIPTION\n", ""), {},
       {e + " error: no DESCRIPTION line: the description begins with a line that starts "
            "with DESCRIPTION in column 1"},
       1, false},
      // The three empty lines of the design end in a lone LF and are no
      // lines of the design: its line 251 is line 254 of the file.
      {"both keywords missing", With(With(good, "FUNCTION TABLE\n", ""), "DESCRIPTION\n", ""), {},
       {e + " error: no FUNCTION TABLE line: the function table begins with a line that "
            "starts with FUNCTION TABLE in column 1",
        e + " error: no DESCRIPTION line: the description begins with a line that starts "
            "with DESCRIPTION in column 1"},
       1, false},
      {"no part type", With(good, "KVR5P4", "XYZ5P4"), {},
       {e + " error: no part type: the head of the design names one: KVR, the number of "
            "inputs (5, 8, 9, 10, 11 or 12), P or R, and the number of outputs (4 or 8), as "
            "in KVR8P4"},
       1, false},
      {"no pin lists", With(With(WithAll(good, ". ", ""), "B1,B0.", "B1,B0"), "END\n.\n", "END\n\n"), {},
       {e + " error: no pin lists: from line 5 on, a lone '.' and one word begin the input "
            "pin list"},
       1, false},
      {"too many inputs", With(good, "B1 EN\n", "B1 EN X\n"), {},
       {e + "5:26: error: input pin list: more names than the 5 inputs of the part type, or "
            "no lone '.' after the last input"},
       1, false},
      {"too many outputs", With(good, "EQ LT GT END\n", "EQ LT GT X Y END\n"), {},
       {e + "6:22: error: output pin list: more names than the 4 outputs of the part type "
            "before the first equation or a lone '.'"},
       1, false},
      {"unknown name in the function table's pin list",
       With(good, "EN A1 A0 B1 B0  EQ", "EN A1 A0 B1 BO  EQ"), {},
       {e + "14:13: error: function table pin list: BO is no pin of the design"}, 1, false},
      {"too many names in the function table's pin list",
       With(good, "EN A1 A0 B1 B0  EQ", "EN A1 A0 B1 B0 EN EQ"), {},
       {e + "14:25: error: function table pin list: more names than the 8 pins of the pin "
            "lists"},
       1, false},
      {"function table without a rule", WithAll(good, "------------------------\n", ""), {},
       {e + "13:1: error: function table without a rule: its pin list ends at a line that "
            "begins with '-', then one vector per line and another such line"},
       1, false},
      {"too long", tooLong, {},
       {e + "253:1: error: design too long: 2276 characters in 262 lines, where a design "
            "holds at most 9999 characters and 250 lines"},
       1, false},
      {"unknown name in a one-line equation", With(good, "EQ = EN * A0 :*: B0", "EQ = EN * A0 :*: BO"),
       {},
       {e + "8:18: error: unknown name BO: no pin of the design has this name",
        e + "19:17: error: function table vector 4: pin EQ expected L, computed H"},
       1, false},
      {"unknown name in a multi-line equation", With(good, "A0 * /B0\n", "A0 * /BO\n"), {},
       {e + "11:29: error: unknown name BO: no pin of the design has this name",
        e + "18:23: error: function table vector 3: pin GT expected H, computed L"},
       1, false},
      // The arithmetic form reads the Boolean equation before it twice.
      {"unknown name read twice by the arithmetic form",
       With(ReadExample("adder.kvr"), "CO,S3", "S0 = A0 * XX\r\nCO,S3"), {},
       {e + "10:11: error: unknown name XX: no pin of the design has this name",
        e + "10:6: warning: '*' after A0 ends the expression: in a design with an arithmetic "
            "equation (a list of outputs) every equation is read in the arithmetic form, which "
            "has no Boolean operators"},
       1, false},
      // A Boolean equation beside an arithmetic one is read as a list:
      // X = A, and B becomes a destination of the next equation.
      {"Boolean equation read in the arithmetic form",
       "KVR5P4\nT\nT\nR\n. I A B C\n. O X Y Z W\n\nX = A * B\nY,Z,W = A,B .+ B,C\n"
       "FUNCTION TABLE\nA B C X Y Z W\n---\n---\nDESCRIPTION\n",
       {},
       {e + "8:9: warning: equation for input B: an input takes no equation, it has no effect",
        e + "8:5: warning: '*' after A ends the expression: in a design with an arithmetic "
            "equation (a list of outputs) every equation is read in the arithmetic form, which "
            "has no Boolean operators"},
       0, true},
      // GT misspelt in the first equation, where a short output list
      // ends: the list takes the name in as its fourth output, and GT
      // computes nothing.
      {"undeclared output taken in",
       With(With(With(good, "GT = EN * A1 * /B1 +\n     EN * A1 :*: B1 * A0 * /B0\n", ""),
                 "EQ = EN", "GTT = EN * A1 * /B1 + EN * A1 :*: B1 * A0 * /B0\nEQ = EN"),
            "GT END\n.\n", "GT\n\n"),
       {},
       {e + "8:1: warning: GTT is not a declared pin: the output pin list took it in as output "
            "4, which its equation drives; no equation for GT; end the output pin list with one "
            "more word that names no pin, such as END, and a lone '.' at the start of the next "
            "line",
        e + "6:17: warning: output GT has no equation",
        e + "17:23: error: function table vector 3: pin GT expected H, computed L",
        e + "19:23: error: function table vector 5: pin GT expected H, computed L"},
       1, false},
      // A PROM has no feedback: an output on a right side reads L, also
      // written with '/'; an equation for an input stores nothing.
      {"output read and input set by equations",
       With(With(good, "B1 + EN * A1 :*: B1 * /A0", "B1 * /GT + EN * A1 :*: B1 * /A0"), "GT = EN",
            "A0 = B0\nGT = EN"),
       {},
       {e + "9:23: warning: output GT read in an equation: an output always reads L there (the "
            "device has no feedback)",
        e + "10:1: warning: equation for input A0: an input takes no equation, it has no effect"},
       0, true},
      {"output without equation", noGt, {}, {e + "6:17: warning: output GT has no equation"}, 0,
       true},
      {"output without equation, quiet", noGt, {"-q"}, {}, 0, true},
      {"output without equation, strict", noGt, {"--strict"},
       {e + "6:17: error: output GT has no equation"}, 1, false},
      {"function table difference", With(good, "H  L  L  L  L   H  L  L", "H  L  L  L  L   L  L  L"),
       {},
       {e + "17:17: error: function table vector 2: pin EQ expected L, computed H"}, 1, false},
      {"function table difference, written anyway",
       With(good, "H  L  L  L  L   H  L  L", "H  L  L  L  L   L  L  L"), {"--no-check"},
       {e + "17:17: error: function table vector 2: pin EQ expected L, computed H"}, 1, true},
      {"bad symbol", With(good, "H  L  L  L  H   L  H  L", "H  L  L  L  H   L  Q  L"), {},
       {e + "19:20: error: function table vector 4: symbol 'Q' for LT is not L or H"}, 1, false},
      {"missing design file", "", {}, {"korvex: DESIGN.KVR: No such file or directory"}, 2, false},
      {"existing output left untouched", With(good, "KVR5P4", "KVR5P6"), {},
       {e + "1:1: error: part type KVR5P6 is incorrect: a part type is KVR, the number of "
            "inputs (5, 8, 9, 10, 11 or 12), P or R, and the number of outputs (4 or 8), as "
            "in KVR8P4"},
       1, false, "OLD CONTENTS"},
      {"existing output replaced", good, {}, {}, 0, true, "OLD CONTENTS"},
  };
}

TEST(Batch, FaultyDesigns) {
  for (const FaultCase& c : FaultCases()) {
    SCOPED_TRACE(c.what);
    std::vector<InputFile> files;
    if (!c.design.empty()) files.push_back({kDesign, c.design});
    if (!c.oldOutput.empty()) files.push_back({"OUT.HEX", c.oldOutput});
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-o", "OUT.HEX", kDesign});
    const KorvexRun run = RunKorvex("", files, arguments);
    std::string expected;
    for (const std::string& line : c.stderrLines) expected += line + "\n";
    EXPECT_EQ(run.standardError, expected);
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.files.count("OUT.HEX") == 1 && run.files.at("OUT.HEX") != c.oldOutput,
              c.outputWritten);
    if (!c.oldOutput.empty() && !c.outputWritten) {
      EXPECT_EQ(run.files.at("OUT.HEX"), c.oldOutput);
    }
    // Nothing else is left behind: no temporary file.
    EXPECT_EQ(run.files.size(), files.size() + (c.outputWritten && c.oldOutput.empty() ? 1 : 0));
  }
}

// The command line itself, and files that cannot be read or written:
// status 2 with the reason, nothing written.
TEST(Batch, UsageAndHostFailures) {
  const std::string good = Comparator();
  const std::string tryHelp = "Try 'korvex --help' for more information.\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string standardError;
    std::string standardOutputStart = {};
  };
  const Case cases[] = {
      {{"--help"}, 0, "", "Usage: korvex [OPTION]... DESIGN\n"},
      {{"--version"}, 0, "", "korvex (KVR toolset) 1.2D\n"},
      {{"--version", "--help"}, 0, "", "Usage: korvex"},
      {{"-q", "--help", "NOFILE"}, 0, "", "Usage: korvex"},
      {{"--bogus", kDesign}, 2, "korvex: unknown option '--bogus'\n" + tryHelp},
      {{"-x", kDesign}, 2, "korvex: unknown option '-x'\n" + tryHelp},
      {{"--strict=yes", kDesign}, 2, "korvex: option '--strict' takes no argument\n" + tryHelp},
      {{kDesign, "-o"}, 2, "korvex: option '-o' needs an argument\n" + tryHelp},
      // An option is named by itself, not by its cluster or abbreviation.
      {{kDesign, "-qf"}, 2, "korvex: option '-f' needs an argument\n" + tryHelp},
      {{"--strict", "-xq", kDesign}, 2, "korvex: unknown option '-x'\n" + tryHelp},
      {{kDesign, "--form"}, 2, "korvex: option '--format' needs an argument\n" + tryHelp},
      {{"--str=yes", kDesign}, 2, "korvex: option '--strict' takes no argument\n" + tryHelp},
      {{"--out=OUT.HEX", kDesign}, 2,
       "korvex: option '--out' is ambiguous; possibilities: '--output' '--outputs'\n" + tryHelp},
      {{"--ver", kDesign}, 2,
       "korvex: option '--ver' is ambiguous; possibilities: '--version' '--verify'\n" + tryHelp},
      // An empty name, as an unset make variable gives, is no file name.
      {{"-o", "", kDesign}, 2, "korvex: the output file name is empty\n" + tryHelp},
      {{"--format=pdf", kDesign}, 2,
       "korvex: unknown format 'pdf' (formats: intel-hex, ascii-hex, binary, srec, memh, "
       "truth-table, brief-table, hex-table, simulation, echo, verilog, verilog-testbench, "
       "vcd)\n" +
           tryHelp},
      {{"-q"}, 2, "korvex: no design file named\n" + tryHelp},
      {{kDesign, "OTHER.KVR"}, 2,
       "korvex: one design file at a time: 'OTHER.KVR' is one too many\n" + tryHelp},
      {{"NOFILE.KVR"}, 2, "korvex: NOFILE.KVR: No such file or directory\n"},
      // A host path as given: no other case, no drive prefix as in the dialogue.
      {{"design.kvr"}, 2, "korvex: design.kvr: No such file or directory\n"},
      {{"A:DESIGN.KVR"}, 2, "korvex: A:DESIGN.KVR: No such file or directory\n"},
      {{"."}, 2, "korvex: .: Is a directory\n"},
      {{"-o", "NODIR/OUT.HEX", kDesign}, 2, "korvex: NODIR/OUT.HEX: No such file or directory\n"},
      // A directory is no output file, however it is named.
      {{"-o", ".", kDesign}, 2, "korvex: .: Is a directory\n"},
      {{"-o", "./", kDesign}, 2, "korvex: ./: Is a directory\n"},
      {{"-o", "NODIR/", kDesign}, 2, "korvex: NODIR/: Is a directory\n"},
      {{"-o", kDesign, kDesign}, 2,
       "korvex: DESIGN.KVR: is the design file; the output would replace it\n"},
      // Options after the design file name, and '-' for standard output.
      {{kDesign, "-o", "-", "-f", "hex-table"}, 0, "", "COMPARATOR              BATCH TEST \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
    const KorvexRun run = RunKorvex("", {{kDesign, good}}, c.arguments);
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.standardError, c.standardError);
    EXPECT_EQ(run.standardOutput.substr(0, c.standardOutputStart.size()), c.standardOutputStart);
    if (c.standardOutputStart.empty()) {
      EXPECT_EQ(run.standardOutput, "");
    }
    EXPECT_EQ(run.files.size(), 1u) << "a file was written";
  }
}

}  // namespace
}  // namespace korvex::testing
