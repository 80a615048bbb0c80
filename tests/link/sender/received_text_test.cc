// The line-feed removal and the screen rules for received characters.
#include "link/sender/received_text.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/terminal/memory_screen.h"
#include "tests/link/sender/dorlink_run_support.h"

namespace {

using dortest::Repeat;
using platform::Attribute;
using platform::MemoryScreen;

// The edit is made in place, so each case works on its own copy and the table keeps its input.
// Carriage returns stay, even when several stand together: \r\r\n\n\r becomes \r\r\r. The last
// case gives explicit lengths because its text holds a zero byte, which would otherwise end the
// string after the "a".
TEST(LineFeedRemoval, TakesOutEveryLineFeedAndKeepsTheRest) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {"\n", ""},
      {"\n\n\n", ""},
      {"AB\r\nCD", "AB\rCD"},
      {"\nA\n\nB\n", "AB"},
      {"\r\r\n\n\r", "\r\r\r"},
      {std::string("a\0\n\x1a\xff", 5), std::string("a\0\x1a\xff", 4)},
  };
  for (const Case& c : cases) {
    std::string chunk = c.in;
    dor::RemoveLineFeeds(chunk);
    EXPECT_EQ(chunk, c.out);
  }
}

// A fresh screen for each use, with the cursor placed before the text is shown. Rows and columns
// count from 1. An empty text just positions the cursor.
struct Shown {
  MemoryScreen screen;
  explicit Shown(std::string_view text, int row = 1, int column = 1) {
    screen.Locate(row, column);
    dor::ShowReceived(screen, text);
  }
};

TEST(ReceivedText, CarriageReturnGoesToTheNextRow) {
  std::string chunk = "AB\r\nCD";
  dor::RemoveLineFeeds(chunk);
  Shown s(chunk);
  EXPECT_EQ(s.screen.Text(1, 1, 3), "AB ");
  EXPECT_EQ(s.screen.Text(2, 1, 3), "CD ");
  EXPECT_EQ(s.screen.CursorRow(), 2);
  EXPECT_EQ(s.screen.CursorColumn(), 3);
}

// A tab goes to the next of columns 1, 9, 17 and so on up to 73. From column 73 the next stop
// would be 81, past the 80-column row, so the cursor lands in column 1 of row 4.
TEST(ReceivedText, TabWritesBlanksToTheNextEighthColumn) {
  struct Case {
    int column;
    int after;  // the cursor column after the tab
  };
  for (const Case& c : {Case{1, 9}, Case{2, 9}, Case{8, 9}, Case{9, 17}, Case{72, 73},
                        Case{73, 1}, Case{80, 1}}) {
    Shown s("", 3, c.column);
    // The "x" makes the blank check below meaningful: a tab that merely moved the cursor would
    // leave it standing. Writing it moves the cursor, so the position is set again.
    s.screen.Write("x");
    s.screen.Locate(3, c.column);
    dor::ShowReceived(s.screen, "\t");
    EXPECT_EQ(s.screen.CursorColumn(), c.after) << c.column;
    EXPECT_EQ(s.screen.CursorRow(), c.after == 1 ? 4 : 3) << c.column;
    EXPECT_EQ(s.screen.Text(3, c.column, 1), " ") << "the tab writes blanks";
  }
  Shown s("abc\tX");
  EXPECT_EQ(s.screen.Text(1, 1, 10), "abc     X ");
}

TEST(ReceivedText, BellBeepsAndWritesNothing) {
  // The literal is split because \x07b would be read as one hexadecimal escape.
  Shown s("a\x07" "b");
  EXPECT_EQ(s.screen.Beeps(), 1);
  EXPECT_EQ(s.screen.Text(1, 1, 3), "ab ");
}

TEST(ReceivedText, FormFeedClearsAllRowsIncludingRow25) {
  MemoryScreen screen;
  screen.Locate(25, 1);
  screen.Write("help");
  screen.Locate(5, 5);
  dor::ShowReceived(screen, "old\x0cnew");
  EXPECT_EQ(screen.Text(25, 1, 4), "    ");
  EXPECT_EQ(screen.Text(5, 5, 3), "   ");
  EXPECT_EQ(screen.Text(1, 1, 4), "new ");
}

// Code 28 steps right and 29 steps left, crossing row ends: 28 at column 80 of row 3 gives row 4,
// column 1. At row 1, column 1 a left step stays put, and from the end of row 24 the cursor stays
// on row 24 and never enters row 25.
TEST(ReceivedText, CodesTwentyEightAndTwentyNineMoveTheCursor) {
  struct Case {
    int row, column;
    char code;
    int afterRow, afterColumn;
  };
  const Case cases[] = {
      {3, 10, 28, 3, 11}, {3, 10, 29, 3, 9},  {3, 80, 28, 4, 1},
      {3, 1, 29, 2, 80},  {1, 1, 29, 1, 1},   {24, 80, 28, 24, 1},
  };
  for (const Case& c : cases) {
    Shown s(std::string(1, c.code), c.row, c.column);
    EXPECT_EQ(s.screen.CursorRow(), c.afterRow) << c.row << "," << c.column << " " << int(c.code);
    EXPECT_EQ(s.screen.CursorColumn(), c.afterColumn) << c.row << "," << c.column;
    EXPECT_EQ(s.screen.Text(c.row, c.column, 1), " ");
  }
  // After "ab" the cursor is in column 3. Two left steps bring it to column 1, X replaces the "a",
  // the right step passes over "b" unchanged, and Y lands in column 3.
  Shown s("ab\x1d\x1dX\x1cY");
  EXPECT_EQ(s.screen.Text(1, 1, 4), "XbY ");
}

TEST(ReceivedText, OtherCodesShowAsTheirCharacters) {
  // The explicit length keeps the leading zero byte in the string. Codes such as 8, 11 and 27 have
  // no control effect here: each fills one cell, so 15 codes leave the cursor in column 16.
  const std::string codes("\x00\x01\x08\x0b\x0e\x11\x13\x1a\x1b\x1e\x1f\x7f\x80\xc9\xff", 15);
  Shown s(codes);
  EXPECT_EQ(s.screen.Text(1, 1, 15), codes);
  EXPECT_EQ(s.screen.CursorColumn(), 16);
}

TEST(ReceivedText, NormalColourWrapAndScrollOfRowsOneTo24) {
  MemoryScreen screen;
  screen.Locate(25, 1);
  screen.Write("status");
  // Bright white is set beforehand to show that received text takes colour 7 on 0 whatever colour
  // was current.
  screen.SetColour({15, 0});
  screen.Locate(24, 75);
  // Six characters fill columns 75 to 80 of row 24. The remaining four need a new row, so rows 1
  // to 24 scroll and row 25 stays.
  dor::ShowReceived(screen, "0123456789");
  EXPECT_EQ(screen.AttributeAt(23, 75), Attribute(7, 0));
  EXPECT_EQ(screen.Text(23, 75, 6), "012345");  // row 24 scrolled up to 23
  EXPECT_EQ(screen.Text(24, 1, 5), "6789 ");
  EXPECT_EQ(screen.Text(25, 1, 6), "status");

  // Each return on row 24 scrolls once more, so the two text rows move from 23 and 24 to 21 and
  // 22.
  dor::ShowReceived(screen, "\r\r");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.Text(21, 75, 6), "012345");
  EXPECT_EQ(screen.Text(22, 1, 5), "6789 ");
  EXPECT_EQ(screen.Text(25, 1, 6), "status");
  EXPECT_EQ(screen.Row(24), Repeat(' ', 80));
}

}  // namespace
