// The dorsetup dialogue on the in-memory screen: the form, each field's
// cycle, the combination test, the questions, the unchanged-values end,
// the fatal errors and the final clear screen.
#include "link/setup/setup_dialogue.h"

#include <sys/stat.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "link/common/errors.h"
#include "platform/terminal/memory_screen.h"
#include "tests/link/common/scratch_directory_support.h"

namespace {

using platform::Attribute;
using platform::MemoryScreen;

// The usual stored settings, ending in a line end and byte 26. The dialogue writes this same form,
// so the string also serves as the expected result where a case ends on these values.
const std::string kDefault("9600,\"None\",8,1\r\n\x1a", 18);

// One run of the dialogue until it ends or waits for more keys.
struct SetupRun {
  dortest::ScratchDirectory dir;
  MemoryScreen screen;
  bool waiting = false;  // the keys ran out while the dialogue waited
  bool ended = false;    // ended through ProgramEnd
  // Stays empty unless the run ended through ProgramEnd.
  std::string cause;

  std::string Path() const { return dir.File("DORCOMM.DAT"); }
  std::string File() const { return dortest::ReadBytes(Path()); }
  // Both flags stay false when RunSetup returns normally, which is how the tests recognise a
  // completed dialogue. Other exceptions are not caught and fail the test.
  void Run() {
    try {
      dor::RunSetup(screen, Path());
    } catch (const platform::KeyboardScriptEnded&) {
      waiting = true;
    } catch (const dor::ProgramEnd& end) {
      ended = true;
      cause = end.cause;
    }
  }
};

// The file and all keys must be in place before Run, since the dialogue consumes them in one go.
// Tests that need extended keys, a missing file or a changed file mode do these steps themselves.
void Start(SetupRun& run, const std::string& file, const std::string& keys) {
  dortest::WriteBytes(run.Path(), file);
  run.screen.TypeKeys(keys);
  run.Run();
}

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

TEST(SetupForm, FrameTitleLabelsAndStoredValues) {
  SetupRun run;
  // With no keys queued the dialogue stops at its first wait, so the screen shows the form just as
  // drawn.
  Start(run, kDefault, "");
  ASSERT_TRUE(run.waiting) << run.screen.Dump();
  const MemoryScreen& s = run.screen;
  const std::string blank(11, ' ');
  // The frame takes columns 12 and 63 with 50 columns between them: 11 + 1 + 50 + 1 + 17 makes the
  // full 80.
  EXPECT_EQ(s.Row(2), blank + "\xC9" + Repeat('\xCD', 50) + "\xBB" + std::string(17, ' '));
  EXPECT_EQ(s.Row(4), blank + "\xC7" + Repeat('\xC4', 50) + "\xB6" + std::string(17, ' '));
  EXPECT_EQ(s.Row(19), s.Row(4));
  EXPECT_EQ(s.Row(22), blank + "\xC8" + Repeat('\xCD', 50) + "\xBC" + std::string(17, ' '));
  // These are the inner rows without text. Rows 16 and 17 belong here as well, because no question
  // or error has been shown yet.
  for (int row : {5, 6, 8, 10, 12, 14, 15, 16, 17, 18}) {
    EXPECT_EQ(s.Row(row), blank + "\xBA" + std::string(50, ' ') + "\xBA" + std::string(17, ' '))
        << "row " << row;
  }
  EXPECT_EQ(s.Text(3, 12, 1), "\xBA");
  EXPECT_EQ(s.Text(3, 13, 46), "      SETUP PROGRAM FOR DORVAN COMMUNICATON...");
  EXPECT_EQ(s.Text(3, 59, 5), "    \xBA");
  EXPECT_EQ(s.AttributeAt(3, 13), Attribute(15, 0));
  EXPECT_EQ(s.AttributeAt(3, 12), Attribute(7, 0));
  EXPECT_EQ(s.AttributeAt(2, 12), Attribute(7, 0));
  EXPECT_EQ(s.AttributeAt(20, 14), Attribute(15, 0)) << "notice line";
  EXPECT_EQ(s.AttributeAt(21, 14), Attribute(15, 0)) << "notice line";
  // The wording of the notice is left open; the row just must not be blank.
  EXPECT_NE(s.Text(20, 14, 10), std::string(10, ' '));
  EXPECT_EQ(s.Text(20, 63, 1), "\xBA");
  EXPECT_EQ(s.Text(7, 15, 17), "Baud rate ..... :");
  EXPECT_EQ(s.Text(9, 15, 17), "Parity ........ :");
  EXPECT_EQ(s.Text(11, 15, 17), "Data bits ..... :");
  EXPECT_EQ(s.Text(13, 15, 17), "Stop bits ..... :");
  // The line-speed field waits for its key, in bright white with one more
  // blank; the other values stand as read, in normal colour.
  EXPECT_EQ(s.Text(7, 32, 7), " 9600  ");
  EXPECT_EQ(s.AttributeAt(7, 33), Attribute(15, 0));
  EXPECT_EQ(s.AttributeAt(7, 38), Attribute(15, 0));
  EXPECT_EQ(s.Text(9, 33, 5), "None ");
  EXPECT_EQ(s.AttributeAt(9, 33), Attribute(7, 0));
  EXPECT_EQ(s.Text(11, 32, 3), " 8 ");
  EXPECT_EQ(s.Text(13, 32, 3), " 1 ");
  EXPECT_EQ(s.AttributeAt(13, 33), Attribute(7, 0));
  EXPECT_EQ(s.Row(25), std::string(80, ' ')) << "row 25 is not used";
}

// A whole dialogue: the stored file, the keys, and the file afterwards.
struct DialogueCase {
  const char* name;
  std::string stored;
  std::string keys;
  std::string expected;  // the file after the run
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.name; }

// Keys of a pass that accepts every field as it stands.
const std::string kAcceptAll = "\r\r\r\r";
// Yes to both questions: first that the new values are right, then that they are to be made
// permanent.
const std::string kYesYes = "y\ry\r";

// Keys are spent in field order: speed, parity, data bits, stop bits, then the answers. Enter
// accepts a field and another key advances it. Ten speed keys come back to the start, so eleven
// from 1200 give 1800. Parity runs None, Even, Odd, Mark, Space and round again, while a
// lower-case "none" does not advance. Data bits go from 8 to 4, but 9 just grows. An answer is no
// when its first nonblank character is n or N; an empty or blank one repeats the question, and the
// other answers tried count as yes. Whether to write is decided by comparing values, so changing
// back leaves the file untouched.
const DialogueCase kDialogueCases[] = {
    // Line speed cycle.
    {"rate_9600_gives_75", kDefault, "x\r\r\r\r" + kYesYes,
     std::string("75,\"None\",8,1\r\n\x1a")},
    {"rate_75_gives_110", "75,\"None\",8,1\r\n", "x\r\r\r\r" + kYesYes,
     std::string("110,\"None\",8,1\r\n\x1a")},
    {"rate_4800_gives_9600", "4800,\"None\",8,1\r\n", "x\r\r\r\r" + kYesYes, kDefault},
    {"rate_0_gives_75", "0,\"None\",8,1\r\n", "x\r\r\r\r" + kYesYes,
     std::string("75,\"None\",8,1\r\n\x1a")},
    {"rate_ten_keys_come_round", "1200,\"None\",7,1\r\n", Repeat('x', 11) + "\r\r\r\r" + kYesYes,
     std::string("1800,\"None\",7,1\r\n\x1a")},
    // Parity cycle.
    {"parity_none_gives_even", "300,\"None\",7,1\r\n", "\rx\r\r\r" + kYesYes,
     std::string("300,\"Even\",7,1\r\n\x1a")},
    {"parity_four_keys_give_space", "300,\"None\",7,1\r\n", "\rxxxx\r\r\r" + kYesYes,
     std::string("300,\"Space\",7,1\r\n\x1a")},
    {"parity_space_gives_none", "300,\"Space\",7,1\r\n", "\rx\r\r\r" + kYesYes,
     std::string("300,\"None\",7,1\r\n\x1a")},
    {"parity_odd_gives_mark", "300,Odd,7,1\r\n", "\rx\r\r\r" + kYesYes,
     std::string("300,\"Mark\",7,1\r\n\x1a")},
    // Data bits cycle.
    {"data_bits_8_give_4", "300,\"Even\",8,1\r\n", "\r\rx\r\r" + kYesYes,
     std::string("300,\"Even\",4,1\r\n\x1a")},
    {"data_bits_9_grow_without_wrap", "300,\"None\",9,1\r\n", "\r\rxx\r\r" + kYesYes,
     std::string("300,\"None\",11,1\r\n\x1a")},
    {"data_bits_5_to_7", "300,\"None\",5,1\r\n", "\r\rxx\r\r" + kYesYes,
     std::string("300,\"None\",7,1\r\n\x1a")},
    // Stop bits.
    {"stop_bits_1_give_2", kDefault, "\r\r\rx\r" + kYesYes,
     std::string("9600,\"None\",8,2\r\n\x1a")},
    {"stop_bits_2_give_1", "9600,\"None\",8,2\r\n", "\r\r\rx\r" + kYesYes, kDefault},
    {"stop_bits_3_stay", "9600,\"None\",7,3\r\n", "\r\rx\rxx\r" + kYesYes,
     std::string("9600,\"None\",8,3\r\n\x1a")},
    // Answers that count as yes and as no.
    {"answer_Y", kDefault, "x" + kAcceptAll + "Y\rY\r", std::string("75,\"None\",8,1\r\n\x1a")},
    {"answer_yes", kDefault, "x" + kAcceptAll + "yes\rx\r", std::string("75,\"None\",8,1\r\n\x1a")},
    {"answer_1_and_blank_y", kDefault, "x" + kAcceptAll + "1\r  y\r",
     std::string("75,\"None\",8,1\r\n\x1a")},
    {"empty_answers_repeat", kDefault, "x" + kAcceptAll + "\r  \ry\r\ry\r",
     std::string("75,\"None\",8,1\r\n\x1a")},
    {"second_answer_n_keeps_file", kDefault, "x" + kAcceptAll + "y\rn\r", kDefault},
    {"second_answer_No_keeps_file", kDefault, "x" + kAcceptAll + "y\rNo\r", kDefault},
    {"first_answer_n_edits_again", kDefault, "x" + kAcceptAll + "n\r" + "x" + kAcceptAll + kYesYes,
     std::string("110,\"None\",8,1\r\n\x1a")},
    {"first_answer_blank_N_edits_again", kDefault,
     "x" + kAcceptAll + " N\r" + "x" + kAcceptAll + kYesYes,
     std::string("110,\"None\",8,1\r\n\x1a")},
    // Unchanged values: no second question, the file keeps its own form.
    {"unchanged_not_written", "9600, None , 8, 1", kAcceptAll + "y\r", "9600, None , 8, 1"},
    {"changed_back_not_written", "9600, None , 8, 1",
     "\r\r\rx\r" "n\r" "\r\r\rx\r" "y\r", "9600, None , 8, 1"},
    {"lower_case_parity_unchanged", "9600,\"none\",7,1\r\n", "\rxxx\r\r\r" "y\r",
     "9600,\"none\",7,1\r\n"},
    // Refused combinations lead to a new pass with the values kept.
    {"none_with_4_refused", "300,\"None\",7,1\r\n",
     "\r\rxx\r\r" "\r\rx\r\r" + kYesYes,
     std::string("300,\"None\",5,1\r\n\x1a")},
    {"even_with_8_refused", "300,\"Even\",7,1\r\n", "\r\rx\r\r" "\r\rxx\r\r" + kYesYes,
     std::string("300,\"Even\",5,1\r\n\x1a")},
    {"lower_case_none_with_8_refused", "300,\"none\",8,1\r\n",
     "\r\r\r\r" "\r\rxx\r\r" + kYesYes, std::string("300,\"none\",5,1\r\n\x1a")},
};

class SetupDialogue : public ::testing::TestWithParam<DialogueCase> {};

// A case passes only if the script fits exactly. A question too many leaves the run waiting, and a
// question too few leaves keys over, so the cases also check how many questions were asked.
TEST_P(SetupDialogue, WritesWhatTheKeysChose) {
  const DialogueCase& c = GetParam();
  SetupRun run;
  Start(run, c.stored, c.keys);
  EXPECT_FALSE(run.waiting) << "the dialogue wanted more keys:\n" << run.screen.Dump();
  EXPECT_FALSE(run.ended) << run.cause;
  EXPECT_EQ(run.screen.KeysLeft(), 0u);
  EXPECT_EQ(run.File(), c.expected);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SetupDialogue, ::testing::ValuesIn(kDialogueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Extended keys count as "another key" in a field: Up takes the rate from 300 to 600, and F1 takes
// the parity from None to Even. Neither has a meaning of its own here.
TEST(SetupDialogueScreen, ExtendedKeysAdvanceTheFields) {
  SetupRun run;
  dortest::WriteBytes(run.Path(), "300,\"None\",7,1\r\n");
  run.screen.TypeExtendedKey(platform::kKeyUp);
  run.screen.TypeKeys("\r");
  run.screen.TypeExtendedKey(platform::kKeyF1);
  run.Run();
  ASSERT_TRUE(run.waiting);
  EXPECT_EQ(run.screen.Text(7, 32, 6), " 600  ");
  EXPECT_EQ(run.screen.AttributeAt(7, 33), Attribute(7, 0)) << "accepted rate in normal colour";
  EXPECT_EQ(run.screen.Text(9, 33, 5), "Even ");
  EXPECT_EQ(run.screen.AttributeAt(9, 33), Attribute(15, 0));
}

TEST(SetupDialogueScreen, ShorterValuesLeaveNoTraces) {
  SetupRun run;
  // Both fields go from a longer to a shorter value, 9600 to 75 and Space to None, so leftover
  // characters would show up behind them.
  Start(run, "9600,\"Space\",7,1\r\n", "x\rx");
  ASSERT_TRUE(run.waiting);
  EXPECT_EQ(run.screen.Text(7, 32, 7), " 75    ");
  EXPECT_EQ(run.screen.Text(9, 33, 6), "None  ");
}

TEST(SetupDialogueScreen, RefusedCombinationBlinksBeepsAndIsErasedByTheNextKey) {
  SetupRun run;
  // The third field goes from 7 to 8 data bits, which is refused together with Even. The test is
  // made once all four fields are accepted, hence the last Enter.
  Start(run, "300,\"Even\",7,1\r\n", "\r\rx\r\r");
  ASSERT_TRUE(run.waiting);
  const std::string message = "Illegal Combination of Data- and Parity-bits !!!";
  EXPECT_EQ(run.screen.Text(16, 14, 48), message);
  EXPECT_EQ(run.screen.AttributeAt(16, 14), Attribute(31, 0));
  // The message has 48 characters, so column 61 is its last one.
  EXPECT_EQ(run.screen.AttributeAt(16, 61), Attribute(31, 0));
  EXPECT_EQ(run.screen.Beeps(), 1);
  // The new pass waits in the line-speed field with the rate kept.
  EXPECT_EQ(run.screen.Text(7, 32, 6), " 300  ");
  EXPECT_EQ(run.screen.AttributeAt(7, 33), Attribute(15, 0));
  EXPECT_EQ(run.screen.Text(11, 32, 3), " 8 ");
}

// The key that removes the message is not swallowed: Enter still accepts 300, and another key
// still advances it to 600.
TEST(SetupDialogueScreen, KeyInLineSpeedFieldErasesTheMessageAndActs) {
  struct Case {
    const char* name;
    std::string keys;
    const char* rate;  // shown at row 7 afterwards
  };
  const Case cases[] = {
      {"enter_accepts", "\r\rx\r\r" "\r", " 300 "},
      {"other_key_advances", "\r\rx\r\r" "x", " 600 "},
  };
  for (const Case& c : cases) {
    SetupRun run;
    Start(run, "300,\"Even\",7,1\r\n", c.keys);
    ASSERT_TRUE(run.waiting) << c.name;
    EXPECT_EQ(run.screen.Text(16, 14, 48), std::string(48, ' ')) << c.name;
    // Erasing must start inside the frame and leave the border in column 12 standing.
    EXPECT_EQ(run.screen.Text(16, 12, 2), "\xBA ") << c.name;
    EXPECT_EQ(run.screen.Text(7, 32, 5), c.rate) << c.name;
  }
}

TEST(SetupDialogueScreen, AnswerNoContinuesFromTheCurrentRateAndErasesTheQuestion) {
  SetupRun run;
  // After the answer no, the next pass starts from the values on the form, so one key takes 1200
  // to 1800. The question must be gone from row 16 by then.
  Start(run, "1200,\"None\",8,1\r\n", kAcceptAll + "n\r" + "x");
  ASSERT_TRUE(run.waiting);
  EXPECT_EQ(run.screen.Text(7, 32, 6), " 1800 ");
  EXPECT_EQ(run.screen.Text(16, 14, 48), std::string(48, ' '));
}

TEST(SetupDialogueScreen, QuestionsStandAtRow16InBrightWhite) {
  SetupRun run;
  // The speed is changed first because unchanged values end the dialogue without the second
  // question.
  Start(run, kDefault, "x" + kAcceptAll + "y\r");
  ASSERT_TRUE(run.waiting);
  const std::string second = "Make these changes permanent (y/n) ? ";
  EXPECT_EQ(run.screen.Text(16, 15, static_cast<int>(second.size())), second);
  EXPECT_EQ(run.screen.AttributeAt(16, 15), Attribute(15, 0));
  EXPECT_EQ(run.screen.CursorRow(), 16);
  EXPECT_EQ(run.screen.CursorColumn(), 15 + static_cast<int>(second.size()));

  SetupRun first;
  // No Enter follows "ab", so the dialogue is still reading the answer and its echo can be
  // checked. The question takes 22 columns from column 15, which puts the "a" in column 37.
  Start(first, kDefault, kAcceptAll + "ab");
  ASSERT_TRUE(first.waiting);
  EXPECT_EQ(first.screen.Text(16, 15, 24), "New values ok (y/n) ? ab");
  EXPECT_EQ(first.screen.AttributeAt(16, 37), Attribute(15, 0));
}

TEST(SetupDialogueScreen, EndClearsAllRowsInLightRed) {
  // The three ways to finish normally: values unchanged, changes not kept, and changes written.
  // Each must leave the same cleared screen.
  const std::string endings[] = {kAcceptAll + "y\r", "x" + kAcceptAll + "y\rn\r",
                                 "x" + kAcceptAll + kYesYes};
  for (const std::string& keys : endings) {
    SetupRun run;
    Start(run, kDefault, keys);
    ASSERT_FALSE(run.waiting);
    ASSERT_FALSE(run.ended);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(run.screen.Row(row), std::string(80, ' ')) << row;
      EXPECT_EQ(run.screen.AttributeAt(row, 1), Attribute(12, 0)) << row;
      EXPECT_EQ(run.screen.AttributeAt(row, 80), Attribute(12, 0)) << row;
    }
    EXPECT_EQ(run.screen.CursorRow(), 1);
  }
}

// The rate is looked up before a key is read, so the run ends with all four keys still queued. The
// form already shows the stored rate by then, and the file keeps its bytes.
TEST(SetupDialogueErrors, StoredRateOutsideTheListIsError4AtRow14) {
  for (const std::string stored : {"19200,\"None\",8,1\r\n", "9601,None,8,1\r\n"}) {
    SetupRun run;
    Start(run, stored, "xxxx");
    ASSERT_TRUE(run.ended) << run.screen.Dump();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the text free.
    EXPECT_EQ(run.cause.rfind("error 4: ", 0), 0u) << run.cause;
    EXPECT_EQ(run.screen.Text(14, 1, 35), "<<Sorry, NON-RECOVERABLE ERROR  4>>");
    EXPECT_EQ(run.screen.Text(7, 32, 3), " " + stored.substr(0, 2));
    EXPECT_EQ(run.screen.Beeps(), 1);
    EXPECT_EQ(run.screen.KeysLeft(), 4u) << "no key was taken";
    EXPECT_EQ(run.File(), stored);
  }
}

// The file has three values and then its end. The labels are already on the screen when reading
// fails, which shows that the form is drawn first.
TEST(SetupDialogueErrors, ShortFileIsError62AfterTheForm) {
  SetupRun run;
  Start(run, "9600,\"None\",8\r\n\x1a", "");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.cause, "error 62: DORCOMM.DAT holds fewer than four values");
  EXPECT_EQ(run.screen.Text(14, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  62>>");
  EXPECT_EQ(run.screen.Text(7, 15, 17), "Baud rate ..... :");
}

TEST(SetupDialogueErrors, MissingFileShowsTheMessageAndCreatesNothing) {
  SetupRun run;
  // Run is called without Start, so the directory is empty. The empty listing at the end shows
  // that the failed read did not create the file.
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.screen.Text(1, 1, 45), "Can't find 'DORCOMM.DAT' on default drive... ");
  EXPECT_EQ(run.screen.Row(3), std::string(80, ' ')) << "the form was cleared";
  EXPECT_EQ(run.screen.Beeps(), 1);
  EXPECT_EQ(run.dir.Listing(), "");
}

TEST(SetupDialogueErrors, WriteProtectedFileIsError70AndStaysIntact) {
  SetupRun run;
  dortest::WriteBytes(run.Path(), kDefault);
  // Mode 0444 still allows reading, so the dialogue goes through the form and both questions and
  // fails only when it writes. The mode must be set after the file is written, or the setup itself
  // could fail.
  ASSERT_EQ(::chmod(run.Path().c_str(), 0444), 0);
  run.screen.TypeKeys("x" + kAcceptAll + kYesYes);
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.cause.rfind("error 70: ", 0), 0u) << run.cause;
  // The message goes on row 17, below the question on row 16, and the form stays visible because
  // the final clear belongs to the normal end.
  EXPECT_EQ(run.screen.Text(17, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  70>>");
  EXPECT_EQ(run.screen.Text(3, 19, 13), "SETUP PROGRAM") << "the screen is not cleared";
  EXPECT_EQ(run.File(), kDefault);
}

}  // namespace
