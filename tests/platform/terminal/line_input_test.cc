// The line input after "? ": echo, backspace editing, no wrap, Enter.
#include "platform/terminal/line_input.h"

#include <gtest/gtest.h>

#include "platform/terminal/memory_screen.h"

namespace {

using platform::MemoryScreen;

TEST(LineInput, EchoesAfterThePromptMarkAndEndsTheLine) {
  MemoryScreen screen;
  screen.Locate(16, 15);
  screen.SetColour({15, 0});
  screen.TypeKeys("yes\r");
  EXPECT_EQ(screen.ReadLine(), "yes");
  EXPECT_EQ(screen.Text(16, 15, 5), "? yes");
  // The mark and its space take columns 15 and 16, so "yes" fills 17 to 19 and this cell holds its
  // last letter.
  EXPECT_EQ(screen.AttributeAt(16, 19), platform::Attribute(15, 0));
  EXPECT_EQ(screen.CursorRow(), 17);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(LineInput, BackspaceTakesBackCharactersAndExtendedKeysAreIgnored) {
  MemoryScreen screen;
  screen.Locate(5, 1);
  // The first backspace comes before any character and must leave the "? " in place.
  screen.TypeKeys("\b" "ab");
  screen.TypeExtendedKey(platform::kKeyF1);
  screen.TypeKeys("\b\bno\r");
  EXPECT_EQ(screen.ReadLine(), "no");
  EXPECT_EQ(screen.Text(5, 1, 6), "? no  ");
}

TEST(LineInput, StopsAtTheLastColumn) {
  MemoryScreen screen;
  // "? " takes columns 75 and 76, so abc fills 77 to 79; d to h are dropped and column 80 stays
  // blank.
  screen.Locate(10, 75);
  screen.TypeKeys("abcdefgh\r");
  EXPECT_EQ(screen.ReadLine(), "abc");
  EXPECT_EQ(screen.Text(10, 75, 6), "? abc ");
  EXPECT_EQ(screen.Text(11, 1, 1), " ");
  EXPECT_EQ(screen.CursorRow(), 11);
}

TEST(LineInput, WaitsForEnter) {
  MemoryScreen screen;
  screen.TypeKeys("abc");
  // Without an Enter the read runs out of scripted keys and throws instead of returning "abc".
  EXPECT_THROW(screen.ReadLine(), platform::KeyboardScriptEnded);
}

}  // namespace
