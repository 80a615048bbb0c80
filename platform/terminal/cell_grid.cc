// Writing, wrapping and scrolling in the 80 by 25 cell grid.
#include "platform/terminal/cell_grid.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

// Turns a one-based position into an array index, clamping first: with limit 80, column 0 gives 0
// and column 81 gives 79.
std::size_t Index(int oneBased, int limit) {
  return static_cast<std::size_t>(std::clamp(oneBased, 1, limit) - 1);
}

void ScrollArea(CellGrid& grid) {
  // Copies from the top down, so each row is read before it is overwritten.
  for (std::size_t r = 0; r + 1 < kScrollRows; ++r) {
    grid.cells[r] = grid.cells[r + 1];
    grid.changed[r] = grid.changed[r + 1];
  }
  Cell blank;
  blank.attribute = grid.attribute;
  grid.cells[kScrollRows - 1].fill(blank);
  grid.changed[kScrollRows - 1] = true;
  ++grid.scrolls;
}

}  // namespace

const Cell& CellAt(const CellGrid& grid, int row, int column) {
  return grid.cells[Index(row, kScreenRows)][Index(column, kScreenColumns)];
}

void ClearGrid(CellGrid& grid) {
  Cell blank;
  blank.attribute = grid.attribute;
  for (auto& line : grid.cells) line.fill(blank);
  grid.changed.fill(true);
  grid.scrolls = 0;
  grid.row = 1;
  grid.column = 1;
}

void LocateInGrid(CellGrid& grid, int row, int column) {
  grid.row = std::clamp(row, 1, kScreenRows);
  grid.column = std::clamp(column, 1, kScreenColumns);
}

void LineEndInGrid(CellGrid& grid) {
  grid.column = 1;
  // On row 24 the text moves and the cursor row stays; on row 25 only the column changes, so
  // further writing overwrites that row.
  if (grid.row < kScrollRows) {
    ++grid.row;
  } else if (grid.row == kScrollRows) {
    ScrollArea(grid);
  }
}

// Control bytes are stored as cells too; 13 does not end a line here.
void WriteToGrid(CellGrid& grid, std::string_view cp437) {
  for (char c : cp437) {
    std::size_t r = Index(grid.row, kScreenRows);
    Cell& cell = grid.cells[r][Index(grid.column, kScreenColumns)];
    cell.character = static_cast<unsigned char>(c);
    cell.attribute = grid.attribute;
    grid.changed[r] = true;
    // Wraps as soon as column 80 is filled: a byte written at 24, 80 scrolls at once and ends up
    // in row 23.
    if (grid.column < kScreenColumns) {
      ++grid.column;
    } else {
      LineEndInGrid(grid);
    }
  }
}

}  // namespace platform
