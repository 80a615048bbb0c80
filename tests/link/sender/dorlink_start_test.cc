// dorlink's start-up on the in-memory screen and port: the frame, the
// file prompt with its not-found message, the empty-name path, the two
// key-help lines, the line settings of the port and the fatal ends before the
// terminal loop.
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "link/common/port_settings.h"
#include "tests/link/sender/dorlink_run_support.h"

namespace {

using dortest::DorlinkRun;
using dortest::Repeat;
using platform::Attribute;

const std::string kFullHelp =
    "         Press <F1> to send file ... Press <F10> to exit communication.     ";
// 18 blanks, 41 characters of text and 17 blanks make the 76 columns that ExpectKeyHelp demands.
const std::string kExitOnlyHelp =
    Repeat(' ', 18) + "... Press <F10> to exit communication ..." + Repeat(' ', 17);

// Checks all of row 25: the mark in column 1, the 76 columns of help in reversed colours from 2 to
// 77, and three plain blanks from 78 to 80.
void ExpectKeyHelp(const platform::MemoryScreen& s, const std::string& text) {
  EXPECT_EQ(s.Text(25, 1, 1), "\x10");
  EXPECT_EQ(s.AttributeAt(25, 1), Attribute(7, 0));
  // This guards the expected text itself: with another length, the comparison of 76 columns below
  // would fail for the wrong reason.
  ASSERT_EQ(text.size(), 76u);
  EXPECT_EQ(s.Text(25, 2, 76), text);
  for (int column = 2; column <= 77; ++column) {
    EXPECT_EQ(s.AttributeAt(25, column), Attribute(0, 15)) << column;
  }
  EXPECT_EQ(s.Text(25, 78, 3), "   ");
  EXPECT_EQ(s.AttributeAt(25, 78), Attribute(7, 0));
}

TEST(DorlinkStart, FrameTitleNoticeAndPrompt) {
  DorlinkRun run;
  // No keys are scripted, so the run stops where the prompt first waits and the screen shows the
  // untouched start.
  run.Run();
  ASSERT_TRUE(run.keysRanOut) << run.screen.Dump();
  const platform::MemoryScreen& s = run.screen;
  const std::string left(8, ' ');
  const std::string right(12, ' ');
  // 8 blanks, a frame of 60 columns and 12 blanks fill the 80, which puts the sides of the frame
  // in columns 9 and 68.
  EXPECT_EQ(s.Row(4), left + "\xC9" + Repeat('\xCD', 58) + "\xBB" + right);
  EXPECT_EQ(s.Row(6), left + "\xC7" + Repeat('\xC4', 58) + "\xB6" + right);
  EXPECT_EQ(s.Row(7), left + "\xBA" + Repeat(' ', 58) + "\xBA" + right);
  EXPECT_EQ(s.Row(15), left + "\xBA" + Repeat(' ', 58) + "\xBA" + right);
  EXPECT_EQ(s.Row(16), left + "\xC7" + Repeat('\xC4', 58) + "\xB6" + right);
  EXPECT_EQ(s.Row(19), left + "\xC8" + Repeat('\xCD', 58) + "\xBC" + right);
  EXPECT_EQ(s.Text(5, 9, 1), "\xBA");
  EXPECT_EQ(s.Text(5, 68, 1), "\xBA");
  EXPECT_EQ(s.Text(5, 23, 31), "DORVAN COMMUNICATION PROGRAM...");
  for (int column = 23; column <= 53; ++column) {
    EXPECT_EQ(s.AttributeAt(5, column), Attribute(15, 0));
  }
  EXPECT_EQ(s.AttributeAt(4, 9), Attribute(7, 0));
  // The two notice lines start at column 19 in bright white, inside the frame.
  EXPECT_NE(s.Text(17, 19, 1), " ");
  EXPECT_NE(s.Text(18, 19, 1), " ");
  EXPECT_EQ(s.AttributeAt(17, 19), Attribute(15, 0));
  EXPECT_EQ(s.Text(17, 68, 1), "\xBA");
  EXPECT_EQ(s.Text(18, 68, 1), "\xBA");

  EXPECT_EQ(s.Text(10, 12, 55), "Enter filename of file to transmit during communication");
  // These 19 characters fill columns 12 to 30. The question mark falls on column 29 and the
  // closing blank on 30, so typing begins at column 31.
  EXPECT_EQ(s.Text(11, 12, 19), "with Programmer :? ");
  EXPECT_EQ(s.AttributeAt(11, 12), Attribute(7, 0));
  EXPECT_EQ(s.AttributeAt(11, 29), Attribute(15, 0));  // the prompt mark
  EXPECT_EQ(s.CursorRow(), 11);
  EXPECT_EQ(s.CursorColumn(), 31);
  EXPECT_FALSE(run.portOpened);
}

TEST(DorlinkStart, TypedNameIsEchoedInBrightWhite) {
  DorlinkRun run;
  // Without Enter the prompt goes on waiting, so the name is still on the screen as it was typed.
  run.screen.TypeKeys("ab");
  run.Run();
  EXPECT_EQ(run.screen.Text(11, 31, 2), "ab");
  EXPECT_EQ(run.screen.AttributeAt(11, 31), Attribute(15, 0));
}

TEST(DorlinkStart, EmptyNameGivesTheExitOnlyHelpAndProceed) {
  DorlinkRun run;
  // A name of blanks alone counts as empty. The run then goes on to the terminal loop, which stops
  // it because the port has nothing scripted.
  run.screen.TypeKeys("   \r");
  run.Run();
  ASSERT_TRUE(run.portScriptEnded) << run.screen.Dump();
  const platform::MemoryScreen& s = run.screen;
  ASSERT_TRUE(run.portOpened);
  EXPECT_EQ(run.line.rate, 9600);
  EXPECT_EQ(run.line.parity, platform::Parity::kNone);
  EXPECT_EQ(run.line.dataBits, 8);
  EXPECT_EQ(run.line.stopBits, 1);
  EXPECT_EQ(s.Text(1, 1, 11), "Proceed... ");
  EXPECT_EQ(s.AttributeAt(1, 1), Attribute(15, 0));
  EXPECT_EQ(s.AttributeAt(1, 10), Attribute(15, 0));
  EXPECT_EQ(s.CursorRow(), 2);
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_TRUE(s.CursorVisible());
  // The frame and the prompt must be gone before the terminal loop starts, leaving these rows to
  // the received text.
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(s.Row(row), Repeat(' ', 80)) << row;
  ExpectKeyHelp(s, kExitOnlyHelp);
}

TEST(DorlinkStart, NamedFileGivesTheFullHelp) {
  DorlinkRun run;
  run.File("DESIGN.HEX", ":00000001FF\r\n");
  // The file exists only under the name without blanks, so it is found only if the blanks around
  // the typed name are dropped.
  run.screen.TypeKeys(" DESIGN.HEX \r");
  run.Run();
  ASSERT_TRUE(run.portScriptEnded) << run.screen.Dump();
  ExpectKeyHelp(run.screen, kFullHelp);
  EXPECT_EQ(run.screen.Text(1, 1, 10), "Proceed...");
}

TEST(DorlinkStart, EmptyNameLeavesF1WithoutEffect) {
  DorlinkRun run;
  run.screen.TypeKeys("\r");
  run.screen.TypeExtendedKey(platform::kKeyF1);
  // The x typed after F1 shows that the loop went on. It is the only byte sent, so F1 itself put
  // nothing on the line.
  run.screen.TypeKeys("x");
  run.Run();
  ASSERT_TRUE(run.portScriptEnded) << run.screen.Dump();
  EXPECT_EQ(run.port.Sent(), "x");
  EXPECT_EQ(run.screen.Beeps(), 0);
  ExpectKeyHelp(run.screen, kExitOnlyHelp);
}

TEST(DorlinkStart, MissingFileShowsTheMessageAndAsksAgain) {
  DorlinkRun run;
  // This file is for the second run below. It is empty, and it must still count as found.
  run.File("B.HEX", "");
  run.screen.TypeKeys("MISSING.HEX\r");
  run.Run();
  ASSERT_TRUE(run.keysRanOut) << run.screen.Dump();
  const platform::MemoryScreen& s = run.screen;
  // The message takes 33 columns from column 12, so its last dot is in column 44, and a blank
  // follows it.
  EXPECT_EQ(s.Text(13, 12, 34), "Can't find MISSING.HEX on disk... ");
  EXPECT_EQ(s.AttributeAt(13, 12), Attribute(15, 0));
  EXPECT_EQ(s.AttributeAt(13, 44), Attribute(15, 0));
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Text(10, 12, 5), "Enter");
  // The prompt again on row 11, without the name typed before.
  EXPECT_EQ(s.Text(11, 9, 60), "\xBA  with Programmer :? " + Repeat(' ', 37) + "\xBA");
  EXPECT_EQ(s.CursorRow(), 11);
  EXPECT_EQ(s.CursorColumn(), 31);
  EXPECT_FALSE(run.portOpened);

  // A shorter missing name replaces the whole message; then a file that
  // exists ends the prompt.
  run.screen.TypeKeys("X\rB.HEX\r");
  // This starts dorlink again from the beginning with the same screen and directory. keysRanOut is
  // still set from the first run, so the check looks at portScriptEnded, which only this run can
  // have set.
  run.Run();
  EXPECT_TRUE(run.portScriptEnded) << run.screen.Dump();
}

TEST(DorlinkStart, ShorterMissingNameReplacesTheWholeMessage) {
  DorlinkRun run;
  run.screen.TypeKeys("LONGER-NAME.HEX\rX\r");
  run.Run();
  ASSERT_TRUE(run.keysRanOut);
  // The first message was 37 characters long and this one is 23, so without wiping, 14 characters
  // of the old one would remain. The comparison runs from one side of the frame to the other to
  // show that the sides survive as well.
  EXPECT_EQ(run.screen.Text(13, 9, 60), "\xBA  Can't find X on disk..." + Repeat(' ', 33) + "\xBA");
  EXPECT_EQ(run.screen.Beeps(), 2);
}

TEST(DorlinkStart, DirectoryNameCountsAsNotFound) {
  DorlinkRun run;
  // The name leads to a directory, which exists. Existing is therefore not enough for the prompt
  // to accept a name.
  run.screen.TypeKeys(".\r");
  run.Run();
  ASSERT_TRUE(run.keysRanOut);
  EXPECT_EQ(run.screen.Text(13, 12, 23), "Can't find . on disk...");
}

TEST(DorlinkStart, UnusableNameGetsTheMessageToo) {
  DorlinkRun run;
  // The length is given because a zero byte would otherwise end the string after the A. The
  // expected message needs its length of 25 for the same reason.
  run.screen.TypeKeys(std::string("A\0B\r", 4));  // 64: no file can have this name
  run.Run();
  ASSERT_TRUE(run.keysRanOut);
  EXPECT_EQ(run.screen.Text(13, 12, 25), std::string("Can't find A\0B on disk...", 25));
}

TEST(DorlinkStart, OtherFailureOpeningTheFileIsFatal) {
  DorlinkRun run;
  // A link to itself: the system gives up resolving it (a disk error, 72).
  ASSERT_EQ(::symlink("LOOP", run.dir.File("LOOP").c_str()), 0);
  run.screen.TypeKeys("LOOP\r");
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 1);
  // Unlike a missing file, this failure does not bring the prompt back. The notice appears on row
  // 12, just below the prompt's row.
  EXPECT_EQ(run.screen.Text(12, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  72>>");
  EXPECT_FALSE(run.portOpened);
}

// A settings file with both results drawn from it: the option text and the line settings handed to
// the port.
struct OptionCase {
  const char* settings;
  const char* options;  // the option text that names them
  platform::LineSettings line;
};

TEST(DorlinkStart, PortSettingsAndTheirOptionText) {
  using platform::Parity;
  // The option text carries the first character of the parity as written, so "space" gives a small
  // s. An empty parity stays empty there, while the port is opened with even parity.
  const OptionCase cases[] = {
      {"9600,\"None\",8,1\r\n\x1a", "COM1:9600,N,8,1,CS,DS,CD", {9600, Parity::kNone, 8, 1}},
      {"1200,\"Even\",7,2\r\n\x1a", "COM1:1200,E,7,2,CS,DS,CD", {1200, Parity::kEven, 7, 2}},
      {"75,\"Odd\",7,2\r\n\x1a", "COM1:75,O,7,2,CS,DS,CD", {75, Parity::kOdd, 7, 2}},
      {"300,\"space\",5,1\r\n", "COM1:300,s,5,1,CS,DS,CD", {300, Parity::kSpace, 5, 1}},
      {"2400,\"\",7,1\r\n", "COM1:2400,,7,1,CS,DS,CD", {2400, Parity::kEven, 7, 1}},
  };
  for (const OptionCase& c : cases) {
    DorlinkRun run;
    run.Settings(c.settings);
    run.screen.TypeKeys("\r");
    run.Run();
    EXPECT_TRUE(run.portScriptEnded) << c.settings << "\n" << run.screen.Dump();
    EXPECT_EQ(run.line.rate, c.line.rate) << c.settings;
    EXPECT_EQ(run.line.parity, c.line.parity) << c.settings;
    EXPECT_EQ(run.line.dataBits, c.line.dataBits) << c.settings;
    EXPECT_EQ(run.line.stopBits, c.line.stopBits) << c.settings;
    // The option text is worked out from the same file the run has just read, so both expectations
    // rest on the same bytes.
    EXPECT_EQ(dor::PortOptionsText(dor::ReadLinkSettingsText(run.dir.File("DORCOMM.DAT"))),
              c.options);
  }
  dor::LinkSettingsText settings{"9600", "None", "8", "1"};
  EXPECT_EQ(dor::PortOptionsText(settings), "COM1:9600,N,8,1,CS,DS,CD");
}

TEST(DorlinkStart, RefusedSettingsEndWithTheFatalNoticeAtRowOne) {
  // In turn: 4 data bits without parity, 8 data bits with parity, and a rate that is not accepted.
  // All three files read without error and are refused only when their values are turned into port
  // settings.
  for (const char* settings : {"9600,\"None\",4,1\r\n\x1a", "9600,\"Even\",8,1\r\n\x1a",
                               "19200,\"None\",8,1\r\n\x1a"}) {
    DorlinkRun run;
    run.Settings(settings);
    run.screen.TypeKeys("\r");
    run.Run();
    ASSERT_TRUE(run.ended) << settings;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen.Text(1, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  64>>");
    EXPECT_EQ(run.screen.AttributeAt(1, 1), Attribute(15, 0));
    EXPECT_EQ(run.screen.Beeps(), 1);
    EXPECT_NE(run.cause.find("error 64"), std::string::npos) << run.cause;
  }
}

TEST(DorlinkStart, MissingSettingsFile) {
  DorlinkRun run;
  // The constructor of DorlinkRun has already written this file, so it has to be removed again.
  std::remove(run.dir.File("DORCOMM.DAT").c_str());
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.screen.Text(1, 1, 44), "Can't find 'DORCOMM.DAT' on default drive...");
  EXPECT_EQ(run.screen.CursorRow(), 2);
  EXPECT_EQ(run.screen.Beeps(), 1);
  EXPECT_EQ(run.screen.Text(4, 9, 1), " ");  // the frame is gone
}

TEST(DorlinkStart, ShortSettingsFileIsFatal62) {
  DorlinkRun run;
  // Three items only. No keys are scripted, yet the run ends by itself, because the settings are
  // read before the prompt waits for a name.
  run.Settings("9600,\"None\",8\r\n\x1a");
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 1);
  // The notice stands where the cursor was: after the last notice line.
  std::string rows = run.screen.Row(18) + run.screen.Row(19);
  // The two rows are joined so that the text is found even where it runs over the right edge of
  // row 18.
  EXPECT_NE(rows.find("(dorsetup)<<Sorry, NON-RECOVERABLE ERROR  62>>"), std::string::npos)
      << run.screen.Dump();
  EXPECT_FALSE(run.portOpened);
}

}  // namespace
