// The echoing line editor shared by both screen implementations.
#include "platform/terminal/line_input.h"

namespace platform {

std::string ReadEchoedLine(Screen& screen) {
  screen.Write("? ");
  std::string line;
  for (;;) {
    Key key = screen.WaitKey();
    if (key.kind != Key::kCharacter) continue;
    if (key.code == 13) break;
    if (key.code == 8) {
      if (line.empty()) continue;
      line.pop_back();
      int row = screen.CursorRow();
      int column = screen.CursorColumn() - 1;
      screen.Locate(row, column);
      screen.Write(" ");
      screen.Locate(row, column);
      continue;
    }
    // The last column stays free so that the echo never wraps or scrolls.
    if (screen.CursorColumn() >= kScreenColumns) continue;
    line.push_back(static_cast<char>(key.code));
    screen.Write(std::string(1, static_cast<char>(key.code)));
  }
  screen.LineEnd();
  return line;
}

}  // namespace platform
