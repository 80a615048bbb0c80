// The code page 437 table and the way back from Unicode.
#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

namespace {

using platform::Cp437ToUnicode;
using platform::UnicodeToCp437;

TEST(Cp437, FrameCharactersAndTheArrow) {
  const std::pair<int, char32_t> cases[] = {
      {201, U'╔'}, {205, U'═'}, {187, U'╗'}, {186, U'║'}, {199, U'╟'},
      {196, U'─'}, {182, U'╢'}, {200, U'╚'}, {188, U'╝'}, {16, U'►'},
      {0, U' '},   {65, U'A'},  {127, U'⌂'}, {128, U'Ç'}, {255, U'\u00A0'},
  };
  for (const auto& [code, character] : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<unsigned char>(code)), character) << code;
  }
}

TEST(Cp437, EveryCodeComesBackFromItsCharacter) {
  // Code 0 is left out because the table gives it a space, as it does code 32, and the way back
  // from a space is 32, not 0.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(code))), code) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  // -1 lies outside 0 to 255, so a missing character cannot be mistaken for a code.
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

}  // namespace
