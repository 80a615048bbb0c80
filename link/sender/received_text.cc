// The line-feed removal and the screen rules for received characters.
#include "link/sender/received_text.h"

#include <algorithm>

#include "link/common/screen_conventions.h"

namespace dor {
namespace {

constexpr char kBell = 7;
constexpr char kTab = 9;
constexpr char kFormFeed = 12;
constexpr char kReturn = 13;
constexpr char kCursorRight = 28;
constexpr char kCursorLeft = 29;

// One column right; from column 80 on to column 1 of the next row, as
// writing a character there would.
void CursorRight(platform::Screen& screen) {
  if (screen.CursorColumn() < platform::kScreenColumns) {
    screen.Locate(screen.CursorRow(), screen.CursorColumn() + 1);
  } else {
    screen.LineEnd();
  }
}

// One column left; from column 1 to column 80 of the row above, and not
// past row 1, column 1.
void CursorLeft(platform::Screen& screen) {
  int row = screen.CursorRow();
  int column = screen.CursorColumn();
  if (column > 1) {
    screen.Locate(row, column - 1);
  } else if (row > 1) {
    screen.Locate(row - 1, platform::kScreenColumns);
  }
}

}  // namespace

void RemoveLineFeeds(std::string& chunk) {
  chunk.erase(std::remove(chunk.begin(), chunk.end(), '\n'), chunk.end());
}

void ShowReceived(platform::Screen& screen, std::string_view chunk) {
  screen.SetColour(kNormal);
  std::size_t start = 0;  // the first character of the plain run not yet written
  auto flush = [&](std::size_t end) {
    if (end > start) screen.Write(chunk.substr(start, end - start));
    start = end + 1;
  };
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    switch (chunk[i]) {
      case kReturn:
        flush(i);
        screen.LineEnd();
        break;
      case kTab: {
        flush(i);
        int blanks = 8 - (screen.CursorColumn() - 1) % 8;
        screen.Write(std::string(static_cast<std::size_t>(blanks), ' '));
        break;
      }
      case kBell:
        flush(i);
        screen.Beep();
        break;
      case kFormFeed:
        flush(i);
        screen.Clear();
        break;
      case kCursorRight:
        flush(i);
        CursorRight(screen);
        break;
      case kCursorLeft:
        flush(i);
        CursorLeft(screen);
        break;
      default:
        break;
    }
  }
  flush(chunk.size());
}

}  // namespace dor
