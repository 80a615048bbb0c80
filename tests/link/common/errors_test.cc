// The notice and fatal-error routines on the in-memory screen, the
// missing-settings path, and the error numbers of system failures.
#include "link/common/errors.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "link/common/missing_settings.h"
#include "platform/terminal/memory_screen.h"

namespace {

using platform::Attribute;
using platform::MemoryScreen;

// Runs the notice and error routines against a MemoryScreen, whose text, colours, cursor and beep
// count can be read back afterwards. Routines that end the program do so by throwing ProgramEnd,
// so those tests catch it, check its status and cause, and then inspect the screen left behind.
// The last two tests check the tables that turn errno values and port faults into error numbers.
TEST(ShowNotice, WritesBetweenMarksInBrightWhiteAndLeavesNormalColour) {
  MemoryScreen screen;
  screen.Locate(5, 10);
  dor::ShowNotice(screen, "TIME OUT");
  EXPECT_EQ(screen.Text(5, 10, 12), "<<TIME OUT>>");
  // The marks are coloured too: 8 letters and 4 mark characters fill columns 10 to 21, which
  // leaves the cursor at 22.
  for (int column = 10; column < 22; ++column) {
    EXPECT_EQ(screen.AttributeAt(5, column), Attribute(15, 0)) << column;
  }
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 22) << "no line end after the notice";
  // The colour left in force shows only in the next character written.
  screen.Write("x");
  EXPECT_EQ(screen.AttributeAt(5, 22), Attribute(7, 0));
}

TEST(FatalError, BeepsShowsTheNumberAndEndsWithoutClearing) {
  struct Case {
    dor::ErrorNumber number;
    const char* notice;
  };
  const Case cases[] = {
      {dor::kErrorListPastEnd, "<<Sorry, NON-RECOVERABLE ERROR  4>>"},
      {dor::kErrorInputPastEnd, "<<Sorry, NON-RECOVERABLE ERROR  62>>"},
  };
  for (const Case& c : cases) {
    MemoryScreen screen;
    screen.Locate(3, 1);
    screen.Write("kept");
    // Moves away from row 3, so the notice lands on row 14 and "kept" can show that nothing was
    // cleared.
    screen.Locate(14, 1);
    try {
      dor::FatalError(screen, c.number);
      ADD_FAILURE() << "FatalError returned";
    } catch (const dor::ProgramEnd& end) {
      EXPECT_NE(end.status, 0);
      // With no detail given, the cause falls back on the general meaning of the number.
      EXPECT_EQ(end.cause, "error " + std::to_string(c.number) + ": " +
                               dor::ErrorMeaning(c.number));
    }
    std::string notice = c.notice;
    EXPECT_EQ(screen.Text(14, 1, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(screen.Text(3, 1, 4), "kept");
    EXPECT_EQ(screen.Beeps(), 1);
  }
}

TEST(FatalError, CauseUsesTheDetailWhenGiven) {
  MemoryScreen screen;
  try {
    dor::FatalError(screen, dor::kErrorInputPastEnd, "DORCOMM.DAT holds fewer than four values");
    ADD_FAILURE() << "FatalError returned";
  } catch (const dor::ProgramEnd& end) {
    EXPECT_EQ(end.cause, "error 62: DORCOMM.DAT holds fewer than four values");
  }
}

TEST(MissingSettings, ClearsShowsTheMessageBeepsAndEnds) {
  MemoryScreen screen;
  screen.Locate(10, 10);
  screen.Write("old text");
  try {
    dor::EndForMissingSettings(screen);
    ADD_FAILURE() << "returned";
  } catch (const dor::ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
    // rfind from position 0 tests for a prefix; the wording after the number is left open.
    EXPECT_EQ(end.cause.rfind("error 53: ", 0), 0u) << end.cause;
  }
  std::string message = "Can't find 'DORCOMM.DAT' on default drive...";
  // Compares the whole 80-column row, so leftovers after the message would show.
  EXPECT_EQ(screen.Row(1), message + std::string(80 - message.size(), ' '));
  EXPECT_EQ(screen.Text(10, 10, 8), "        ");
  // Unlike a notice, this message is followed by a line end.
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.Beeps(), 1);
}

TEST(ErrorNumbers, SystemFailuresMapToTheDiskErrors) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 53}, {ENOSPC, 61}, {EFBIG, 61}, {EROFS, 70}, {EACCES, 70},
      {EMFILE, 67}, {ENFILE, 67}, {ENAMETOOLONG, 64}, {EIO, 72}, {EISDIR, 72},
  };
  for (const auto& [errnoValue, number] : cases) {
    EXPECT_EQ(dor::ErrorNumberForErrno(errnoValue), number) << errnoValue;
  }
}

TEST(ErrorNumbers, PortFailuresMapToTheSerialErrors) {
  using platform::PortFault;
  // Numbers may be shared between the tables: 64 stands for bad port options here and for
  // ENAMETOOLONG above.
  const std::pair<PortFault, int> cases[] = {
      {PortFault::kTimeout, 24},    {PortFault::kLineError, 57},   {PortFault::kBadOptions, 64},
      {PortFault::kUnavailable, 68}, {PortFault::kOverflow, 69},
  };
  for (const auto& [fault, number] : cases) {
    EXPECT_EQ(dor::ErrorNumberFor(fault), number) << number;
    // Building a LinkError from a failure must give the same number as the direct lookup and pass
    // its words on unchanged.
    dor::LinkError error = dor::LinkErrorFor(platform::PortFailure{fault, "words"});
    EXPECT_EQ(error.number, number);
    EXPECT_EQ(error.detail, "words");
  }
}

}  // namespace
