// korvex end to end: the built program run with a piped dialogue in a
// fresh directory; standard output and every file compared as bytes with
// golden files below fixtures/ or with the bytes given here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "assembler/frontend/dialogue.h"
#include "platform/console/console.h"
#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {
namespace {

const std::string kFixtures = "assembler/frontend/fixtures/";
const std::string kEmptyFile = std::string("\x1a") + std::string(127, '\0');
const std::string kPageEject = "\x0c\r\n";

std::string Small() { return ReadTestFile(kFixtures + "small.kvr"); }

// The closing fill for a file of n bytes.
std::string Filled(const std::string& bytes) {
  if (bytes.size() % 128 == 0) return bytes;
  return bytes + "\x1a" + std::string(127 - bytes.size() % 128, '\0');
}

// A file expected after the run: its bytes, or the golden file that holds them.
struct ExpectedFile {
  std::string bytes = {};
  std::string golden = {};  // used when not empty
};

struct DialogueCase {
  const char* name;  // also the golden file of standard output, NAME.out
  std::string dialogue = {};
  std::vector<InputFile> files = {};
  int status = 0;
  std::string standardError = {};
  std::map<std::string, ExpectedFile> outputs = {};  // files beyond the inputs
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.name; }

void Check(const DialogueCase& c) {
  SCOPED_TRACE(c.name);
  const KorvexRun run = RunKorvex(c.dialogue, c.files);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardError, c.standardError);
  EXPECT_TRUE(MatchesGolden(run.standardOutput, kFixtures + c.name + ".out"));
  std::map<std::string, std::string> inputs;
  for (const InputFile& f : c.files) inputs[f.name] = f.bytes;
  for (const auto& [name, bytes] : run.files) {
    if (inputs.count(name)) {
      EXPECT_EQ(bytes, inputs[name]) << name << " was changed";
      continue;
    }
    const auto expected = c.outputs.find(name);
    if (expected == c.outputs.end()) {
      ADD_FAILURE() << "unexpected file " << name;
      continue;
    }
    if (expected->second.golden.empty()) {
      EXPECT_EQ(Escaped(bytes), Escaped(expected->second.bytes)) << name;
    } else {
      EXPECT_TRUE(MatchesGolden(bytes, kFixtures + expected->second.golden)) << name;
    }
  }
  for (const auto& [name, expected] : c.outputs) {
    EXPECT_TRUE(run.files.count(name)) << name << " was not written";
  }
}

class DialogueTest : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, RunsAsExpected) { Check(GetParam()); }

std::vector<DialogueCase> MainPaths() {
  return {
      // Echo and catalog on the console, menu codes folded, Q, then N.
      {"console_echo_catalog", "small.kvr\n\nE\nc\nq\nN\n", {{"small.kvr", Small()}}},
      // With an output file: every answer adds a page-eject line; the echo
      // goes to the file, the catalog to the console.
      {"file_echo_catalog",
       "small.kvr\nOUT.LST\ne\nC\nX\n\nZ\nQ\n\n",
       {{"small.kvr", Small()}},
       0,
       "",
       {{"OUT.LST", {"", "file_echo_catalog.lst"}}}},
      // Q at once: the file holds the page-eject line and the closing fill.
      {"file_quit_at_once",
       "small.kvr\nQUIT.LST\nQ\nN\n",
       {{"small.kvr", Small()}},
       0,
       "",
       {{"QUIT.LST", {Filled(kPageEject), ""}}}},
      // A reply that begins with a blank means no output file.
      {"blank_output_name", "small.kvr\n OUT.LST\nQ\n\n", {{"small.kvr", Small()}}},
      // A drive prefix is dropped, the case of a design name need not
      // match, trailing blanks are dropped; the output file is created
      // under the name as typed, less the drive.
      {"drive_prefix_and_case",
       "A:SMALL.KVR   \nb:Out.Lst  \nQ\nN\n",
       {{"small.kvr", Small()}},
       0,
       "",
       {{"Out.Lst", {Filled(kPageEject), ""}}}},
      // File-name replies are taken whole: a name longer than 20
      // characters names that file, never the file of its first 20.
      {"long_file_names",
       "design-with-a-long-name.kvr\ncomparator-rev-b.hex.new\nQ\nN\n",
       {{"design-with-a-long-name.kvr", Small()}, {"comparator-rev-b.hex", "KEEP"}},
       0,
       "",
       {{"comparator-rev-b.hex.new", {Filled(kPageEject), ""}}}},
      // A reply longer than any path the host opens names no file.
      {"file_name_beyond_any_path", "small.kvr" + std::string(platform::kReplyKept, ' ') + "\n\n",
       {{"small.kvr", Small()}}},
      // A dialogue script with CR LF line ends works the same.
      {"crlf_script", "small.kvr\r\n\r\nE\r\nQ\r\nN\r\n", {{"small.kvr", Small()}}},
  };
}

std::vector<DialogueCase> RestartAndDiskErrors() {
  return {
      // Missing design: no output prompt; y, n and x repeat the prompt.
      {"missing_design", "NOFILE.KVR\ny\nn\nx\nN\n"},
      {"empty_source_name", "\n\n"},
      {"restart_after_disk_error", "NOFILE.KVR\nY\nsmall.kvr\n\nQ\nN\n",
       {{"small.kvr", Small()}}},
      // The output file cannot be created: the disk error, then restart.
      {"output_not_created", "small.kvr\nNODIR/OUT.LST\n\n", {{"small.kvr", Small()}}},
      // The output file may not replace the design file.
      {"output_is_the_design", "small.kvr\nsmall.kvr\n\n", {{"small.kvr", Small()}}},
      {"output_is_the_design_other_case", "small.kvr\nSMALL.KVR\n\n",
       {{"SMALL.KVR", Small()}}},
      // A directory is no design file.
      {"design_is_a_directory", ".\n\n"},
      // A name with a NUL byte names no file: neither the design nor the
      // output file is taken for the part of the name before the NUL.
      {"nul_in_source_name", std::string("small.kvr\0X\n\n", 13), {{"small.kvr", Small()}}},
      {"nul_in_output_name", std::string("small.kvr\nOUT\0X.LST\n\n", 21),
       {{"small.kvr", Small()}, {"OUT", "KEEP"}}},
  };
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<DialogueCase> DesignErrors() {
  const std::string header = Lines({"KVR5P4", "H2", "H3", "H4"});
  const std::string tail = Lines({"FUNCTION TABLE", "DESCRIPTION"});
  return {
      {"no_function_table", "d.kvr\nERR.LST\n\n", {{"d.kvr", Lines({"KVR5P4", "DESCRIPTION"})}},
       0, "", {{"ERR.LST", {kEmptyFile, ""}}}},
      {"no_description", "d.kvr\n\n\n", {{"d.kvr", Lines({"KVR5P4", "FUNCTION TABLE"})}}},
      {"empty_design", "d.kvr\n\n\n", {{"d.kvr", ""}}},
      {"bad_part_type", "d.kvr\n\n\n",
       {{"d.kvr", Lines({"KVR7P4", "H2", "H3", "H4", ". IN A . OUT Q = A"}) + tail}}},
      {"no_part_type", "d.kvr\n\n\n",
       {{"d.kvr", Lines({"NONE", "H2", "H3", "H4", ". IN A . OUT Q = A"}) + tail}}},
      {"too_many_inputs", "d.kvr\n\n\n",
       {{"d.kvr", header + Lines({". IN A B C D E F . OUT Q = A"}) + tail}}},
      {"too_many_outputs", "d.kvr\n\n\n",
       {{"d.kvr", header + Lines({". IN A . OUT Q0 Q1 Q2 Q3 Q4 Q5", "Q0 = A"}) + tail}}},
      {"no_period_after_line_5", "d.kvr\n\n\n", {{"d.kvr", header + tail}}},
      {"short_design", "d.kvr\n\n\n", {{"d.kvr", Lines({"KVR5P4", "FUNCTION TABLE",
                                                        "DESCRIPTION"})}}},
  };
}

std::vector<DialogueCase> Limits() {
  std::string tooManyChars;
  for (int n = 0; n < 128; ++n) tooManyChars += std::string(78, 'A') + "\r\n";
  tooManyChars += Lines({"FUNCTION TABLE", "DESCRIPTION"});
  std::string tooManyLines = "KVR5P4\r\n" + std::string(251, '\r') +
                             Lines({"FUNCTION TABLE", "DESCRIPTION"});
  return {
      {"too_many_characters", "d.kvr\nT.LST\n\n", {{"d.kvr", tooManyChars}}, 0, "",
       {{"T.LST", {kEmptyFile, ""}}}},
      {"too_many_lines", "d.kvr\n\n\n", {{"d.kvr", tooManyLines}}},
  };
}

std::vector<DialogueCase> ConsoleEnds() {
  const std::string ended = "korvex: console input ended\n";
  return {
      // At the menu: a blank answer, then the end as after Q, status 0.
      {"end_at_menu", "small.kvr\n\n", {{"small.kvr", Small()}}},
      {"end_at_menu_with_file", "small.kvr\nEND.LST\nE", {{"small.kvr", Small()}}, 0, "",
       {{"END.LST", {"", "end_at_menu_with_file.lst"}}}},
      // At a file-name or the restart prompt: the error report, status 1.
      {"end_at_source_prompt", "", {}, 1, ended},
      {"end_at_output_prompt", "small.kvr\n", {{"small.kvr", Small()}}, 1, ended},
      {"end_at_restart_prompt", "small.kvr\nR.LST\nQ\n", {{"small.kvr", Small()}}, 1, ended,
       {{"R.LST", {Filled(kPageEject), ""}}}},
      {"end_mark_in_source_reply", "small\x1a.kvr\nQ\n", {{"small.kvr", Small()}}, 1, ended},
      {"end_mark_in_restart_reply", "NOFILE\nN\x1a\n", {}, 1, ended},
      // A last reply without line end is a reply.
      {"last_reply_without_lf", "NOFILE\nN", {}},
  };
}

std::string CaseName(const ::testing::TestParamInfo<DialogueCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(MainPaths, DialogueTest, ::testing::ValuesIn(MainPaths()), CaseName);
INSTANTIATE_TEST_SUITE_P(RestartAndDiskErrors, DialogueTest,
                         ::testing::ValuesIn(RestartAndDiskErrors()), CaseName);
INSTANTIATE_TEST_SUITE_P(DesignErrors, DialogueTest, ::testing::ValuesIn(DesignErrors()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Limits, DialogueTest, ::testing::ValuesIn(Limits()), CaseName);
INSTANTIATE_TEST_SUITE_P(ConsoleEnds, DialogueTest, ::testing::ValuesIn(ConsoleEnds()),
                         CaseName);

TEST(Dialogue, RestartReplacesTheOutputFile) {
  const KorvexRun run =
      RunKorvex("small.kvr\nOUT.LST\nE\nQ\nY\nsmall.kvr\nOUT.LST\nQ\nN\n",
                {{"small.kvr", Small()}, {"OUT.LST", "OLD CONTENTS"}});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(Escaped(run.files.at("OUT.LST")), Escaped(Filled(kPageEject)));
}

TEST(Dialogue, OperationsAreAcceptedAndTheMenuFollows) {
  const KorvexRun run = RunKorvex("small.kvr\n\nS\nT\nB\nA\nI\nH\nQ\nN\n", {{"small.kvr", Small()}});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
  const std::string prompt = "\nENTER OPERATION CODE: ";
  size_t count = 0;
  for (size_t at = run.standardOutput.find(prompt); at != std::string::npos;
       at = run.standardOutput.find(prompt, at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(run.standardOutput.substr(run.standardOutput.size() - 24),
            "RESTART KORVEX (Y/N) ?: ");
}

TEST(Dialogue, WriteFailureOnTheOutputFile) {
  const KorvexRun run = RunKorvex("small.kvr\n/dev/full\nE\nQ\nN\n", {{"small.kvr", Small()}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "korvex: /dev/full: No space left on device\n");
}

// On a terminal the console and the failure report share one screen: the
// report comes after everything korvex wrote to the console before the
// failure. Both go to one file here; reading the design fails at once.
TEST(Dialogue, FailureReportFollowsTheConsoleText) {
  FILE* in = std::tmpfile();
  FILE* out = std::tmpfile();
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  const std::string dialogue = "/proc/self/mem\n\n";
  ASSERT_EQ(write(fileno(in), dialogue.data(), dialogue.size()),
            static_cast<ssize_t>(dialogue.size()));
  lseek(fileno(in), 0, SEEK_SET);
  platform::ConsoleInput input;
  input.fd = fileno(in);
  int status = -1;
  {
    platform::FdSink console(fileno(out), "standard output");
    platform::FdSink errors(fileno(out), "standard error");
    status = RunDialogue(input, console, errors);
    errors.Flush();  // as korvex does before it ends
  }
  std::string shown;
  lseek(fileno(out), 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(fileno(out), buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(status, 1);
  const std::string end =
      "FILE ?: \nREADING INPUT FILE \r\n\r\nkorvex: /proc/self/mem: Input/output error\n";
  ASSERT_GE(shown.size(), end.size()) << Escaped(shown);
  EXPECT_EQ(Escaped(shown.substr(shown.size() - end.size())), Escaped(end));
}

// Hostile designs end normally: the summary line, a design error or the
// menu, and the restart prompt; never a crash or a hang.
TEST(Dialogue, HostileDesigns) {
  std::mt19937 random(12345);
  auto bytes = [&](size_t n, bool withLineEnds) {
    std::string s(n, '\0');
    for (char& c : s) {
      c = static_cast<char>(random() & 0xff);
      if (!withLineEnds && (c == '\r' || c == '\n' || c == '\f' || c == 0x1a)) c = 'x';
    }
    return s;
  };
  std::string longLines;
  for (int n = 0; n < 20; ++n) longLines += std::string(10000, 'K') + "\r\n";
  std::string validHeadThenNoise = Small().substr(0, 120) + bytes(3000, true);
  std::string noiseAfterPins = Lines({"KVR12R8", "", "", "", ". IN A B C D E F G H I J K L",
                                      ". OUT Q0 Q1 Q2 Q3 Q4 Q5 Q6 Q7"}) +
                               bytes(2000, false) + "\r\nFUNCTION TABLE\r\nDESCRIPTION\r\n";
  struct Case {
    const char* what;
    std::string design;
  };
  const Case cases[] = {
      {"random bytes", bytes(5000, true)},
      {"1 MB of random bytes", bytes(1 << 20, true)},
      {"lines of 10000 characters", longLines},
      {"no line ends at all", bytes(200000, false)},
      {"a valid head then noise", validHeadThenNoise},
      {"noise after the pin lists", noiseAfterPins},
      {"only line ends", std::string(100000, '\n')},
      {"only NULs", std::string(100000, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KorvexRun run =
        RunKorvex("d.kvr\nH.LST\nE\nC\nQ\nN\n", {{"d.kvr", c.design}}, {}, 120);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    EXPECT_NE(run.standardOutput.find(" CHARACTERS (MAXIMUM 9999)\r\n"), std::string::npos);
    EXPECT_EQ(run.standardOutput.substr(run.standardOutput.size() - 24),
              "RESTART KORVEX (Y/N) ?: ");
    ASSERT_TRUE(run.files.count("H.LST"));
    EXPECT_EQ(run.files.at("H.LST").size() % 128, 0u);
  }
}

}  // namespace
}  // namespace korvex::testing
