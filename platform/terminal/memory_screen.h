// MemoryScreen: the text screen as 80 by 25 cells in memory with a
// scripted keyboard, for tests of the programs' screens and dialogues.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/terminal/cell_grid.h"
#include "platform/terminal/screen.h"

namespace platform {

// Thrown by WaitKey when the scripted keys are used up, so that a test of
// a dialogue that waits for more keys ends instead of hanging.
struct KeyboardScriptEnded {};

class MemoryScreen : public Screen {
 public:
  void Clear() override;
  void SetColour(Colour colour) override;
  void Locate(int row, int column) override;
  void Write(std::string_view cp437) override;
  void LineEnd() override;
  int CursorRow() const override { return grid_.row; }
  int CursorColumn() const override { return grid_.column; }
  void ShowCursor(bool visible) override { cursorVisible_ = visible; }
  void Beep() override { ++beeps_; }
  Key PollKey() override;
  Key WaitKey() override;
  bool WaitForKeyboard(int) override { return !keys_.empty(); }
  std::string ReadLine() override;

  // The keyboard script: characters (Enter is "\r") and extended keys,
  // taken in the order they were added.
  void TypeKeys(std::string_view characters);
  void TypeExtendedKey(unsigned char code);
  std::size_t KeysLeft() const { return keys_.size(); }

  // The 80 characters of a row, as code page 437 bytes.
  std::string Row(int row) const;
  // length characters of a row from column on.
  std::string Text(int row, int column, int length) const;
  int AttributeAt(int row, int column) const;
  // All 25 rows, trailing blanks dropped, one line each: for messages of
  // failing tests.
  std::string Dump() const;

  int Beeps() const { return beeps_; }
  bool CursorVisible() const { return cursorVisible_; }
  const CellGrid& Grid() const { return grid_; }

 private:
  CellGrid grid_;
  std::deque<Key> keys_;
  int beeps_ = 0;
  bool cursorVisible_ = true;
};

}  // namespace platform
