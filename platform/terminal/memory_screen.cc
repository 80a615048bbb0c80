// The in-memory screen: the cell grid, a beep counter and the scripted
// keyboard.
#include "platform/terminal/memory_screen.h"

#include "platform/terminal/line_input.h"

namespace platform {

void MemoryScreen::Clear() { ClearGrid(grid_); }

void MemoryScreen::SetColour(Colour colour) {
  // For example, 20 on 1 gives 16 + 4 + 128 = 148. Cells already written keep their attribute.
  grid_.attribute = static_cast<unsigned char>(Attribute(colour.foreground, colour.background));
}

void MemoryScreen::Locate(int row, int column) { LocateInGrid(grid_, row, column); }

void MemoryScreen::Write(std::string_view cp437) { WriteToGrid(grid_, cp437); }

void MemoryScreen::LineEnd() { LineEndInGrid(grid_); }

Key MemoryScreen::PollKey() {
  if (keys_.empty()) return Key{};
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key MemoryScreen::WaitKey() {
  // Must come before PollKey, whose empty key would keep ReadEchoedLine looping forever.
  if (keys_.empty()) throw KeyboardScriptEnded{};
  return PollKey();
}

// The script needs a "\r" to end the line; without it KeyboardScriptEnded passes through and the
// typed text is lost, though its echo stays in the grid.
std::string MemoryScreen::ReadLine() { return ReadEchoedLine(*this); }

void MemoryScreen::TypeKeys(std::string_view characters) {
  for (char c : characters) {
    // The cast keeps codes above 127 positive where char is signed.
    keys_.push_back(Key{Key::kCharacter, static_cast<unsigned char>(c)});
  }
}

void MemoryScreen::TypeExtendedKey(unsigned char code) {
  keys_.push_back(Key{Key::kExtended, code});
}

std::string MemoryScreen::Row(int row) const { return Text(row, 1, kScreenColumns); }

std::string MemoryScreen::Text(int row, int column, int length) const {
  std::string text;
  // Stops at column 80, so column 78 with length 10 gives three characters.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    text.push_back(static_cast<char>(CellAt(grid_, row, c).character));
  }
  return text;
}

int MemoryScreen::AttributeAt(int row, int column) const {
  return CellAt(grid_, row, column).attribute;
}

std::string MemoryScreen::Dump() const {
  std::string dump;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string line = Row(r);
    // In a blank row the search returns npos, and adding 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line;
    dump += '\n';
  }
  return dump;
}

}  // namespace platform
