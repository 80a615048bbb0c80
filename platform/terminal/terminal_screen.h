// TerminalScreen: the text screen and keyboard on the user's terminal:
// ncurses sets the terminal up and reads the keys, the screen is drawn
// with the terminal's own sequences. The 80 by 25 screen stands in the
// top-left corner of the terminal, which must be at least that large.
//
// The terminal's normal screen is used, never the alternate one, and on
// the way out the terminal modes are restored while the screen contents
// and the cursor stay where the program left them, so that the shell's
// prompt follows the program's last output. After an ending signal, and
// for an end with a message (EndOnLineOfItsOwn), the prompt starts on a
// line of its own below the screen instead.
//
// What is written is shown at the latest when the keyboard is waited on
// or looked at again kMostUpdateDelay after it was written, so that a
// burst of received text costs one update of the terminal, and before
// any row would scroll off the top without having been shown. The rows 1
// to 24 are scrolled by the terminal itself, and only the rows that are
// new are drawn.
//
// Waiting on the keyboard together with another device: poll
// KeyboardDescriptor() for input, then call WaitForKeyboard(0), which
// ends the program when the terminal has gone away, and PollKey() until
// it returns nothing, because one read may bring in several keys.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/terminal/cell_grid.h"
#include "platform/terminal/screen.h"

struct screen;  // ncurses' SCREEN

namespace platform {

// Why the terminal cannot take the screen (not a terminal, an unknown
// terminal type, or fewer than 25 rows or 80 columns; thrown before
// anything is drawn), or that it has gone away (thrown by the waits on
// the keyboard).
struct TerminalProblem {
  std::string message;
};

struct TerminalOptions {
  // true: every control key, Ctrl-C, Ctrl-S and Ctrl-Q among them, comes
  // back from the keyboard as a character. false: Ctrl-C interrupts the
  // program (the terminal is restored as on every way out).
  bool passControlKeys = false;
};

class TerminalScreen : public Screen {
 public:
  static constexpr std::chrono::milliseconds kMostUpdateDelay{20};

  explicit TerminalScreen(TerminalOptions options = {});
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  void Clear() override;
  void SetColour(Colour colour) override;
  void Locate(int row, int column) override;
  void Write(std::string_view cp437) override;
  void LineEnd() override;
  int CursorRow() const override { return grid_.row; }
  int CursorColumn() const override { return grid_.column; }
  void ShowCursor(bool visible) override;
  void Beep() override;
  Key PollKey() override;
  Key WaitKey() override;
  bool WaitForKeyboard(int milliseconds) override;
  std::string ReadLine() override;
  int KeyboardDescriptor() const override { return 0; }
  void Refresh() override;

  // For an end with a message on standard error: the terminal's cursor
  // is left at the start of a line of its own. It stays where it is when
  // it stands in column 1 of a row that is blank from there on; else it
  // goes to column 1 of the next row when that row is blank; else to
  // column 1 under the screen, or of the terminal's last row (erased)
  // when there is no row under the screen. What the program drew on rows
  // 1 to 24 stays as it is.
  void EndOnLineOfItsOwn();

 private:
  Key ReadKey(bool wait);
  void SetUpSequences();
  // What is written to end below the screen, for the terminal's size.
  void SetUpEnd();
  // After the program was stopped and continued (Ctrl-Z, fg).
  void DrawAgainIfContinued();
  // Appends the row to out_; attribute is the one the terminal is in.
  void DrawRow(int row, int& attribute);
  // Notes that something is written or moved that is not shown yet.
  void Changed();
  void BeforeScroll();

  CellGrid grid_;
  ::screen* terminal_ = nullptr;
  bool unicode_ = false;
  // The terminal's sequences, and what each attribute and character is
  // written as.
  int terminalRows_ = kScreenRows;
  std::string cursorTo_;
  std::string scrollRegion_;
  std::string scrollUp_;
  std::string clear_;
  std::string normal_;
  bool lastCellSafe_ = true;
  std::array<std::string, 256> attributeText_;
  std::array<std::string, 256> glyphs_;
  std::string out_;     // the update being put together
  bool clearFirst_ = false;
  bool cursorHidden_ = false;
  std::string belowScreen_;  // to column 1 under the screen (see EndOnLineOfItsOwn)
  std::string endSequence_;  // written after the terminal is restored
  bool pending_ = true;  // something written or moved that is not shown yet
  std::chrono::steady_clock::time_point pendingSince_{};
};

}  // namespace platform
