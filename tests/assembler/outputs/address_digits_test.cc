// The address counter and the digit conversions of the listings and the
// programming formats.
#include "assembler/outputs/address_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

std::string Spell(const Levels& levels) { return std::string(levels.begin() + 1, levels.end()); }

Levels FromString(const std::string& text) {
  Levels levels;
  levels.fill('L');
  for (size_t i = 0; i < text.size() && i < 12; ++i) levels[i + 1] = text[i];
  return levels;
}

TEST(NextAddressTest, CountsUpWithElementOneLeastSignificant) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"LLLLLLLLLLLL", "HLLLLLLLLLLL"},
      {"HLLLLLLLLLLL", "LHLLLLLLLLLL"},
      {"HHLHLLLLLLLL", "LLHHLLLLLLLL"},
      {"HHHHHHHHHHHL", "LLLLLLLLLLLH"},
      // After the last address only the twelfth level is set: no wrap-around
      // to all L.
      {"HHHHHHHHHHHH", "LLLLLLLLLLLH"},
  };
  for (const Case& c : cases) {
    Levels levels = FromString(c.before);
    NextAddress(levels);
    EXPECT_EQ(Spell(levels), c.after) << c.before;
  }
}

TEST(NextAddressTest, StepsThroughEveryAddressOfTwelveInputs) {
  Levels levels = FromString("");
  for (int address = 0; address < 4096; ++address) {
    int spelled = 0;
    for (int k = 1; k <= 12; ++k) spelled |= (levels[k] == 'H') << (k - 1);
    ASSERT_EQ(spelled, address);
    NextAddress(levels);
  }
}

TEST(LevelsToHexTest, DigitOneIsLeastSignificant) {
  struct Case {
    int count;
    const char* levels;
    const char* digits;  // digits 4, 3, 2, 1
  };
  const Case cases[] = {
      {5, "HHHHH", "001F"},          {12, "HHHHHHHHHHHH", "0FFF"},
      {8, "HLLLLHLH", "00A1"},       {4, "LHLH", "000A"},
      {12, "LLLLLLLLLLLH", "0800"},  {0, "HHHH", "0000"},
      // A digit the count covers in part reads the levels above as they stand.
      {1, "HH", "0003"},
  };
  for (const Case& c : cases) {
    std::array<char, 5> digits{};
    LevelsToHex(c.count, FromString(c.levels), digits);
    EXPECT_EQ(std::string({digits[4], digits[3], digits[2], digits[1]}), c.digits)
        << c.count << " " << c.levels;
  }
}

TEST(NumberToHex5Test, FiveDigitsOfTheUnsignedWord) {
  struct Case {
    int value;
    const char* digits;
  };
  const Case cases[] = {{0, "00000"}, {0xF000, "0F000"}, {-1, "0FFFF"},
                        {0x1ABCD, "0ABCD"}, {0x0FF0, "00FF0"}};
  for (const Case& c : cases) {
    std::array<char, 6> digits{};
    NumberToHex5(c.value, digits);
    EXPECT_EQ(std::string(digits.begin() + 1, digits.end()), c.digits) << c.value;
  }
}

TEST(LabelDigitTest, DigitsThenLettersUpToTwelve) {
  EXPECT_EQ(LabelDigit(0), '0');
  EXPECT_EQ(LabelDigit(9), '9');
  EXPECT_EQ(LabelDigit(10), 'A');
  EXPECT_EQ(LabelDigit(11), 'B');
  EXPECT_EQ(LabelDigit(12), 'C');
  // Outside the table: a blank, never a read beyond it.
  EXPECT_EQ(LabelDigit(13), ' ');
  EXPECT_EQ(LabelDigit(-1), ' ');
}

}  // namespace
}  // namespace korvex
