// The 80 by 25 cells of the text screen with the cursor and the current
// attribute, and the rules for writing into them: wrap after column 80,
// rows 1 to 24 scrolling as one area, row 25 fixed. Both screen
// implementations keep their contents in one of these.
#pragma once

#include <array>
#include <string_view>

#include "platform/terminal/screen.h"

namespace platform {

struct Cell {
  unsigned char character = ' ';  // code page 437
  unsigned char attribute = 7;
};

struct CellGrid {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  int row = 1;
  int column = 1;
  unsigned char attribute = 7;
  // Rows changed since the last time a screen drew them (index row - 1).
  // A scroll of rows 1 to 24 moves these marks with the rows and marks
  // the new row 24, so that a screen that scrolls its own copy of the
  // area draws only the rows that are new.
  std::array<bool, kScreenRows> changed{};
  // Scrolls of rows 1 to 24 since a screen last drew the grid; a clear
  // sets it back to 0, as every row is to be drawn then.
  int scrolls = 0;
};

// The cell at row, column (from 1); both are clamped to the screen.
const Cell& CellAt(const CellGrid& grid, int row, int column);

// Blanks all 25 rows in the current attribute; the cursor goes to 1, 1.
void ClearGrid(CellGrid& grid);
// Moves the cursor; positions outside the screen are clamped to it.
void LocateInGrid(CellGrid& grid, int row, int column);
// Writes each byte at the cursor in the current attribute and advances;
// after column 80 the cursor goes to column 1 of the next row.
void WriteToGrid(CellGrid& grid, std::string_view cp437);
// Column 1 of the next row. From row 24 rows 1 to 24 scroll up by one;
// row 25 never scrolls, so a line end there stays on row 25.
void LineEndInGrid(CellGrid& grid);

}  // namespace platform
