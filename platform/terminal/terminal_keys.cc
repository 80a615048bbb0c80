// Translation of ncurses' key codes into the keys of the keyboard poll.
#include "platform/terminal/terminal_keys.h"

#include <curses.h>

#include <array>
#include <cstddef>
#include <utility>

#include "platform/terminal/cp437.h"

namespace platform {
namespace {

constexpr std::array<std::pair<int, unsigned char>, 10> kNamedKeys = {{
    {KEY_HOME, kKeyHome},
    {KEY_UP, kKeyUp},
    {KEY_PPAGE, kKeyPageUp},
    {KEY_LEFT, kKeyLeft},
    {KEY_RIGHT, kKeyRight},
    {KEY_END, kKeyEnd},
    {KEY_DOWN, kKeyDown},
    {KEY_NPAGE, kKeyPageDown},
    {KEY_IC, kKeyInsert},
    {KEY_DC, kKeyDelete},
}};

Key Character(unsigned char code) { return Key{Key::kCharacter, code}; }

// The PC key code of function key n as xterm numbers them: F1 to F12,
// then the same twelve with Shift (F13 to F24), Ctrl (F25 to F36),
// Ctrl-Shift (F37 to F48, taken as Ctrl), Alt (F49 to F60) and Alt-Shift
// (F61 to F63, taken as Alt).
unsigned char FunctionKeyCode(int n) {
  struct Codes {
    unsigned char firstTen;  // the code of F1; F2 to F10 follow
    unsigned char eleventh;  // F11; F12 follows
  };
  constexpr std::array<Codes, 6> kGroups = {{
      {kKeyF1, 133}, {84, 135}, {94, 137}, {94, 137}, {104, 139}, {104, 139},
  }};
  int group = (n - 1) / 12;
  int key = (n - 1) % 12;
  const Codes& codes = kGroups[static_cast<std::size_t>(group < 6 ? group : 5)];
  return static_cast<unsigned char>(key < 10 ? codes.firstTen + key : codes.eleventh + key - 10);
}

}  // namespace

Key TranslateTerminalKey(int result, unsigned value) {
  if (result == KEY_CODE_YES) {
    int code = static_cast<int>(value);
    if (code >= KEY_F(1) && code <= KEY_F(63)) {
      return Key{Key::kExtended, FunctionKeyCode(code - KEY_F0)};
    }
    if (code == KEY_BACKSPACE) return Character(8);
    if (code == KEY_ENTER) return Character(13);
    if (code == KEY_BTAB) return Key{Key::kExtended, kKeyShiftTab};
    for (const auto& [curses, extended] : kNamedKeys) {
      if (code == curses) return Key{Key::kExtended, extended};
    }
    // A resize or a mouse event is no key press.
    if (code == KEY_RESIZE || code == KEY_MOUSE) return Key{};
    // Any other key (a shifted cursor key, a keypad key) is an extended
    // key that names no key of its own.
    return Key{Key::kExtended, kKeyOther};
  }
  if (result != OK) return Key{};
  if (value == 127) return Character(8);
  if (value < 128) return Character(static_cast<unsigned char>(value));
  int code = UnicodeToCp437(static_cast<char32_t>(value));
  if (code < 0) return Key{};
  return Character(static_cast<unsigned char>(code));
}

}  // namespace platform
