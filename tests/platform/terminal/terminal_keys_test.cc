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
      // F11 and F12, and the function keys with Shift, Ctrl or Alt, as
      // xterm reports them (F13 is Shift-F1): extended keys with their
      // own codes, never taken for F1 or F10.
      {KEY_F(11), 133}, {KEY_F(12), 134},
      {KEY_F(13), 84},  {KEY_F(22), 93},  {KEY_F(24), 136},
      {KEY_F(25), 94},  {KEY_F(34), 103},
      {KEY_F(37), 94},  {KEY_F(49), 104}, {KEY_F(58), 113}, {KEY_F(61), 104},
      {KEY_BTAB, 15},
  };
  for (const auto& [curses, code] : cases) {
    Key key = TranslateTerminalKey(KEY_CODE_YES, static_cast<unsigned>(curses));
    EXPECT_EQ(key.kind, Key::kExtended) << curses;
    EXPECT_EQ(key.code, code) << curses;
  }
}

// Every other key that the terminal reports is an extended key too, so
// that it moves a dorsetup field on like any key; a resize and a mouse
// event are no key presses.
TEST(TerminalKeys, OtherTerminalKeysAreExtendedKeys) {
  for (int curses : {KEY_SLEFT, KEY_SR, KEY_B2, KEY_SHOME, KEY_F(63)}) {
    Key key = TranslateTerminalKey(KEY_CODE_YES, static_cast<unsigned>(curses));
    EXPECT_EQ(key.kind, Key::kExtended) << curses;
    EXPECT_NE(key.code, platform::kKeyF1) << curses;
    EXPECT_NE(key.code, platform::kKeyF10) << curses;
  }
  for (int curses : {KEY_RESIZE, KEY_MOUSE}) {
    EXPECT_TRUE(TranslateTerminalKey(KEY_CODE_YES, static_cast<unsigned>(curses)).IsNone())
        << curses;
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
