// Writing into the 80 by 25 cells: wrap after column 80, rows 1 to 24
// scrolling as one area, row 25 fixed, and clearing in the current colour.
#include "platform/terminal/cell_grid.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/terminal/memory_screen.h"

namespace {

using platform::Attribute;
using platform::MemoryScreen;

TEST(Attribute, FollowsTheColourRule) {
  EXPECT_EQ(Attribute(7, 0), 7);
  EXPECT_EQ(Attribute(15, 0), 15);
  EXPECT_EQ(Attribute(0, 15), 0x70);  // background taken modulo 8
  EXPECT_EQ(Attribute(12, 0), 12);
  EXPECT_EQ(Attribute(31, 0), 143);   // blinking bright white
}

TEST(CellGrid, WrapsAfterColumn80) {
  MemoryScreen screen;
  screen.Locate(3, 79);
  screen.Write("abcd");
  EXPECT_EQ(screen.Text(3, 79, 2), "ab");
  EXPECT_EQ(screen.Text(4, 1, 2), "cd");
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 3);
}

TEST(CellGrid, RowsOneTo24ScrollAndRow25StaysFixed) {
  MemoryScreen screen;
  screen.Locate(1, 1);
  screen.Write("top");
  screen.Locate(24, 1);
  screen.Write("bottom");
  screen.Locate(25, 1);
  screen.Write("status");
  screen.Locate(24, 1);
  screen.SetColour({12, 0});
  screen.LineEnd();
  EXPECT_EQ(screen.Text(1, 1, 3), "   ") << "row 1 scrolled away";
  EXPECT_EQ(screen.Text(23, 1, 6), "bottom");
  EXPECT_EQ(screen.Text(24, 1, 6), "      ");
  EXPECT_EQ(screen.AttributeAt(24, 1), Attribute(12, 0)) << "new row in current colour";
  EXPECT_EQ(screen.Text(25, 1, 6), "status");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(CellGrid, WritingPastColumn80OfRow24Scrolls) {
  MemoryScreen screen;
  screen.Locate(24, 80);
  screen.Write("XY");
  EXPECT_EQ(screen.Text(23, 80, 1), "X");
  EXPECT_EQ(screen.Text(24, 1, 1), "Y");
  EXPECT_EQ(screen.CursorRow(), 24);
}

TEST(CellGrid, Row25NeverScrolls) {
  MemoryScreen screen;
  screen.Locate(1, 1);
  screen.Write("top");
  screen.Locate(25, 79);
  screen.Write("abc");
  EXPECT_EQ(screen.Text(1, 1, 3), "top");
  EXPECT_EQ(screen.Text(25, 79, 2), "ab");
  EXPECT_EQ(screen.Text(25, 1, 1), "c");
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST(CellGrid, ClearBlanksAllRowsInTheCurrentColour) {
  MemoryScreen screen;
  screen.Locate(25, 1);
  screen.Write("status");
  screen.SetColour({12, 0});
  screen.Clear();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.Row(row), std::string(80, ' '));
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.AttributeAt(row, column), Attribute(12, 0)) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// A screen that scrolls its own copy of rows 1 to 24 draws only what the
// marks say: they move up with their rows, the new row 24 is marked, and
// the scrolls are counted until a clear, after which every row is drawn.
TEST(CellGrid, ChangeMarksMoveWithTheScrolledRows) {
  platform::CellGrid grid;
  grid.changed.fill(false);
  platform::LocateInGrid(grid, 10, 1);
  platform::WriteToGrid(grid, "ten");
  platform::LocateInGrid(grid, 25, 1);
  platform::WriteToGrid(grid, "status");
  platform::LocateInGrid(grid, 24, 1);
  platform::LineEndInGrid(grid);
  platform::LineEndInGrid(grid);

  std::array<bool, platform::kScreenRows> expected{};
  expected[7] = true;   // "ten", two rows up
  expected[22] = true;  // the rows that came in at the bottom
  expected[23] = true;
  expected[24] = true;  // row 25, written in place
  EXPECT_EQ(grid.changed, expected);
  EXPECT_EQ(grid.scrolls, 2);
  EXPECT_EQ(platform::CellAt(grid, 8, 1).character, 't');

  platform::ClearGrid(grid);
  EXPECT_EQ(grid.scrolls, 0);
  expected.fill(true);
  EXPECT_EQ(grid.changed, expected);
}

TEST(CellGrid, PositionsOutsideTheScreenAreClamped) {
  MemoryScreen screen;
  screen.Locate(0, 200);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 80);
  screen.Locate(99, -5);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.AttributeAt(0, 0), screen.AttributeAt(1, 1));
}

}  // namespace
