// Screen: the 80 by 25 colour text screen and its keyboard, as the link
// programs use them. Two implementations: the user's terminal through
// ncurses (terminal_screen.h) and an in-memory screen of cells with a
// scripted keyboard for tests (memory_screen.h).
//
// Rows and columns count from 1. Rows 1 to 24 scroll as one area; row 25
// is a fixed status row that scrolling never moves. Characters are bytes
// of code page 437.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr int kScrollRows = 24;

// A colour pair: foreground on background, as in 7 on 0 (light grey on
// black). A foreground of 16 or more blinks.
struct Colour {
  int foreground;
  int background;
};

// The attribute of a colour pair: 16 * (background mod 8) + (foreground
// mod 16), plus 128 (blink) when the foreground is 16 or more.
inline int Attribute(int foreground, int background) {
  return 16 * (background % 8) + (foreground % 16) + (foreground >= 16 ? 128 : 0);
}

// Extended key codes (the second byte after a zero byte).
enum ExtendedKey : unsigned char {
  kKeyF1 = 59,
  kKeyF2 = 60,
  kKeyF3 = 61,
  kKeyF4 = 62,
  kKeyF5 = 63,
  kKeyF6 = 64,
  kKeyF7 = 65,
  kKeyF8 = 66,
  kKeyF9 = 67,
  kKeyF10 = 68,
  kKeyHome = 71,
  kKeyUp = 72,
  kKeyPageUp = 73,
  kKeyLeft = 75,
  kKeyRight = 77,
  kKeyEnd = 79,
  kKeyDown = 80,
  kKeyPageDown = 81,
  kKeyInsert = 82,
  kKeyDelete = 83,
  kKeyShiftTab = 15,
  // An extended key without a code of its own.
  kKeyOther = 0,
};

// What one keyboard poll returned.
struct Key {
  enum Kind { kNone, kCharacter, kExtended };
  Kind kind = kNone;
  unsigned char code = 0;  // the character, or the extended key code

  bool IsNone() const { return kind == kNone; }
  bool IsExtended(unsigned char c) const { return kind == kExtended && code == c; }
};

class Screen {
 public:
  virtual ~Screen() = default;

  // Clears all 25 rows in the current colour; the cursor goes to 1, 1.
  virtual void Clear() = 0;
  virtual void SetColour(Colour colour) = 0;
  virtual void Locate(int row, int column) = 0;
  // Writes characters at the cursor in the current colour; after column
  // 80 the output goes on at column 1 of the next row, and moving below
  // row 24 scrolls rows 1 to 24 up by one.
  virtual void Write(std::string_view cp437) = 0;
  // Moves to column 1 of the next row, scrolling rows 1 to 24 if needed.
  virtual void LineEnd() = 0;
  virtual int CursorRow() const = 0;
  virtual int CursorColumn() const = 0;
  virtual void ShowCursor(bool visible) = 0;
  virtual void Beep() = 0;

  // The keyboard poll: returns at once with nothing, one character or an
  // extended key.
  virtual Key PollKey() = 0;
  // Waits (without using the processor) until a key arrives.
  virtual Key WaitKey() = 0;
  // Waits until a key can be read or milliseconds have passed (-1: no
  // limit), without taking the key; true when one can be read. Waiting on
  // a terminal that has gone away ends the program (the user's terminal
  // throws TerminalProblem), also with 0 milliseconds.
  virtual bool WaitForKeyboard(int milliseconds) = 0;
  // Line input: shows the prompt mark "? ", echoes the typed characters
  // with backspace editing; Enter ends the line and moves the cursor to
  // column 1 of the next row. Returns the line as typed.
  virtual std::string ReadLine() = 0;

  // The descriptor on which keyboard input arrives, for waiting on the
  // keyboard and another device together; -1 when there is none. After
  // such a wait, WaitForKeyboard(0) notices a terminal that has gone
  // away, which would wake every wait at once.
  virtual int KeyboardDescriptor() const { return -1; }
  // Makes everything written so far visible.
  virtual void Refresh() {}
};

}  // namespace platform
