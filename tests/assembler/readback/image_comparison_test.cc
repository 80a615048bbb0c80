// Comparison of a device image with a design's: only the output bits
// count, and every difference is reported by pin name and summed up per
// output.
#include "assembler/readback/image_comparison.h"

#include <gtest/gtest.h>

namespace korvex::readback {
namespace {

// Checks the image comparison on small hand-made images, from raw differences to the printed text.
// CompareImages yields address records, which DifferenceLine and ComparisonSummary turn into text,
// whereas OutputDifferenceLines takes both images directly and sums up by output. Bit i of an
// address is the level of input i, and bit k of a data byte that of output k.
TEST(ImageComparisonTest, DifferencesByPinName) {
  const PartType part{5, 8, 'P'};
  std::vector<uint8_t> expected(32, 0), read(32, 0);
  // Address 0x10 is binary 10000, so the fifth input alone is H; its label /G2 keeps the slash and
  // the level is printed uninverted.
  expected[0x10] = 0x01;  // the decoder's Y0 at its first enabled address
  read[0x10] = 0x00;
  // 0x90 sets bits 4 and 7, hence the stars at Y4 and Y7 on both sides of the line.
  read[0x1F] = 0x90;      // two outputs high where none should be
  const std::vector<AddressDifference> differences = CompareImages(part, expected, read);
  ASSERT_EQ(differences.size(), 2u);
  const PinLabels pins{{"A0", "A1", "A2", "G1", "/G2"}, {"Y0", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7"}};
  EXPECT_EQ(DifferenceLine(pins, differences[0]),
            "0010: A0=L A1=L A2=L G1=L /G2=H EXPECTED Y0=H* Y1=L Y2=L Y3=L Y4=L Y5=L Y6=L Y7=L"
            " READ Y0=L* Y1=L Y2=L Y3=L Y4=L Y5=L Y6=L Y7=L\n");
  EXPECT_EQ(DifferenceLine(pins, differences[1]),
            "001F: A0=H A1=H A2=H G1=H /G2=H EXPECTED Y0=L Y1=L Y2=L Y3=L Y4=L* Y5=L Y6=L Y7=L*"
            " READ Y0=L Y1=L Y2=L Y3=L Y4=H* Y5=L Y6=L Y7=H*\n");
  EXPECT_EQ(ComparisonSummary(part, differences.size()), "2 OF 32 ADDRESSES DIFFER\n");
  EXPECT_EQ(ComparisonSummary(part, 0), "ALL 32 ADDRESSES MATCH\n");
}

TEST(ImageComparisonTest, OnlyTheOutputBitsCount) {
  const PartType part{8, 4, 'P'};
  // With 4 outputs the mask is 0x0F: 0xF5 & 0x0F = 0x05, so the images count as equal.
  std::vector<uint8_t> expected(256, 0x05), read(256, 0xF5);
  EXPECT_TRUE(CompareImages(part, expected, read).empty());
  // Only bit 0 changes within the mask, and the record holds the masked 0x04, not 0xF4.
  read[255] = 0xF4;
  const std::vector<AddressDifference> differences = CompareImages(part, expected, read);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].address, 255);
  EXPECT_EQ(differences[0].expected, 0x05);
  EXPECT_EQ(differences[0].read, 0x04);
  EXPECT_EQ(ComparisonSummary(part, 1), "1 OF 256 ADDRESSES DIFFER\n");
}

// The per-output lines of a 4-output part of 8 addresses; an image is
// written as its 8 data bytes.
TEST(ImageComparisonTest, OutputLinesSumUpEachOutput) {
  const PartType part{3, 4, 'P'};
  const PinLabels pins{{"A", "B", "C"}, {"W", "/X", "Y", "Z"}};
  // W is H throughout, and /X, Y and Z are each H at four of the eight addresses. The READS note
  // is expected only for outputs that have both levels here, so W gets none even when read L
  // everywhere.
  const std::vector<uint8_t> design = {0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F};
  const struct {
    const char* name;
    std::vector<uint8_t> read;
    std::string lines;
  } cases[] = {
      {"the image itself, with the upper four bits set", {0xF1, 0xF3, 0xF5, 0xF7, 0xF9, 0xFB, 0xFD, 0xFF}, ""},
      {"/X stuck at H", {0x03, 0x03, 0x07, 0x07, 0x0B, 0x0B, 0x0F, 0x0F},
       "/X: 4 OF 8 ADDRESSES DIFFER, 0 READ L FOR H, 4 READ H FOR L (READS H AT EVERY ADDRESS)\n"},
      {"Z stuck at L, Y with a bit the other way each", {0x01, 0x03, 0x01, 0x07, 0x05, 0x03, 0x05, 0x07},
       "Y: 2 OF 8 ADDRESSES DIFFER, 1 READ L FOR H, 1 READ H FOR L\n"
       "Z: 4 OF 8 ADDRESSES DIFFER, 4 READ L FOR H, 0 READ H FOR L (READS L AT EVERY ADDRESS)\n"},
      {"W, H at every address in the design, read L once: no dead output said",
       {0x00, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F},
       "W: 1 OF 8 ADDRESSES DIFFER, 1 READ L FOR H, 0 READ H FOR L\n"},
      {"W read L everywhere", {0x00, 0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E},
       "W: 8 OF 8 ADDRESSES DIFFER, 8 READ L FOR H, 0 READ H FOR L\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutputDifferenceLines(part, pins, design, c.read), c.lines);
  }
}

}  // namespace
}  // namespace korvex::readback
