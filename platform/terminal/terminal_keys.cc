// Translation of ncurses' key codes into the keys of the keyboard poll.
#include "platform/terminal/terminal_keys.h"

#include <curses.h>

#include <array>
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

}  // namespace

Key TranslateTerminalKey(int result, unsigned value) {
  if (result == KEY_CODE_YES) {
    int code = static_cast<int>(value);
    if (code >= KEY_F(1) && code <= KEY_F(10)) {
      return Key{Key::kExtended, static_cast<unsigned char>(kKeyF1 + (code - KEY_F(1)))};
    }
    if (code == KEY_BACKSPACE) return Character(8);
    if (code == KEY_ENTER) return Character(13);
    for (const auto& [curses, extended] : kNamedKeys) {
      if (code == curses) return Key{Key::kExtended, extended};
    }
    return Key{};
  }
  if (result != OK) return Key{};
  if (value == 127) return Character(8);
  if (value < 128) return Character(static_cast<unsigned char>(value));
  int code = UnicodeToCp437(static_cast<char32_t>(value));
  if (code < 0) return Key{};
  return Character(static_cast<unsigned char>(code));
}

}  // namespace platform
