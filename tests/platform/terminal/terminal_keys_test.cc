// Translating ncurses' keys into the keys of the keyboard poll.
#include "platform/terminal/terminal_keys.h"

#include <curses.h>

#include <gtest/gtest.h>

namespace {

using platform::Key;
using platform::TranslateTerminalKey;

TEST(TerminalKeys, FunctionAndCursorKeysAreExtended) {
  const std::pair<int, unsigned char> cases[] = {
      {KEY_F(1), platform::kKeyF1}, {KEY_F(10), platform::kKeyF10},
      {KEY_UP, platform::kKeyUp},   {KEY_DC, platform::kKeyDelete},
  };
  for (const auto& [curses, code] : cases) {
    Key key = TranslateTerminalKey(KEY_CODE_YES, static_cast<unsigned>(curses));
    EXPECT_EQ(key.kind, Key::kExtended) << curses;
    EXPECT_EQ(key.code, code) << curses;
  }
}

TEST(TerminalKeys, CharactersAndTheirPcCodes) {
  struct Case {
    int result;
    unsigned value;
    Key::Kind kind;
    unsigned char code;
  };
  const Case cases[] = {
      {OK, 'a', Key::kCharacter, 'a'},
      {OK, 13, Key::kCharacter, 13},
      {OK, 19, Key::kCharacter, 19},       // Ctrl-S reaches the program
      {OK, 127, Key::kCharacter, 8},       // DEL from the Backspace key
      {KEY_CODE_YES, static_cast<unsigned>(KEY_BACKSPACE), Key::kCharacter, 8},
      {KEY_CODE_YES, static_cast<unsigned>(KEY_ENTER), Key::kCharacter, 13},
      {OK, 0x00E9, Key::kCharacter, 130},  // é in code page 437
      {OK, 0x20AC, Key::kNone, 0},         // no euro sign in the code page
      {KEY_CODE_YES, static_cast<unsigned>(KEY_RESIZE), Key::kNone, 0},
      {ERR, 0, Key::kNone, 0},
  };
  for (const Case& c : cases) {
    Key key = TranslateTerminalKey(c.result, c.value);
    EXPECT_EQ(key.kind, c.kind) << c.value;
    if (c.kind != Key::kNone) {
      EXPECT_EQ(key.code, c.code) << c.value;
    }
  }
}

}  // namespace
