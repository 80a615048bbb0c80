// Verification of a dump against a loaded design: the design's image is
// its programming data; differences are reported by the design's pin
// names; a dump that cannot stand for the part is refused, whatever the
// design.
#include "assembler/readback/verification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/design/design.h"
#include "platform/files/sink.h"
#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/readback/assembled_design_support.h"

namespace korvex::readback {
namespace {

// Checks dump verification by taking example designs along two routes and comparing the results.
// Load parses an example's text into a Design and also assembles the same text, which yields the
// expected image and its dumps. The tests then pass VerifyDump the design, the image computed from
// it and some dump: an unchanged one, one with chosen bits flipped, or one of the wrong size or
// form. A result has two stages: reading.ok tells whether the dump was accepted, and the
// difference count and report are checked after that.
struct LoadedExample {
  Design design;
  testing::AssembledDesign assembled;
};

// Fills an out parameter instead of returning the example, because the ASSERT macros of GoogleTest
// compile only in functions that return void.
void Load(const std::string& name, LoadedExample& example) {
  const std::string text = testing::ReadExample(name);
  platform::MemorySink console;
  ASSERT_TRUE(testing::LoadDesignText(text, example.design, console)) << console.bytes();
  example.assembled = testing::AssembleDesign(text);
  ASSERT_TRUE(example.assembled.accepted);
}

TEST(VerificationTest, TheDesignImageIsItsProgrammingData) {
  for (const char* name : {"decoder.kvr", "adder.kvr", "multiply_add.kvr"}) {
    SCOPED_TRACE(name);
    LoadedExample example;
    Load(name, example);
    // Compares independent routes to the same bytes: the image computed from the parsed design,
    // and the one produced by the assembly run.
    EXPECT_EQ(ImageBytes(ComputeDesignImage(example.design)), example.assembled.image);
    for (const std::string* dump : {&example.assembled.intelHex, &example.assembled.asciiHex}) {
      // No form is named here, so each text dump has to be recognised from its own contents.
      const Verification verification =
          VerifyDump(example.design, ComputeDesignImage(example.design), *dump, std::nullopt);
      ASSERT_TRUE(verification.reading.ok) << verification.reading.reason;
      EXPECT_EQ(verification.differences, 0u);
    }
  }
}

TEST(VerificationTest, DifferencesOfTheDecoderByItsPinNames) {
  LoadedExample example;
  Load("decoder.kvr", example);
  // The order matters as well as the names: the first label belongs to address bit 0. Address 0x0D
  // is binary 01101, which the report below spells as A0=H A1=L A2=H G1=H /G2=L.
  EXPECT_EQ(DesignPinLabels(example.design.header).inputs,
            (std::vector<std::string>{"A0", "A1", "A2", "G1", "/G2"}));
  const std::vector<uint8_t> image = example.assembled.image;
  // Built from a range, so the zero bytes of the image stay in the string instead of ending it.
  std::string binary(image.begin(), image.end());
  const struct {
    const char* name;
    // Bit k of a data byte is output Yk, so {0x0D, 0x20} turns Y5 round at address 13. Give each
    // address once and with a nonzero mask, since the number of entries is also the expected
    // difference count.
    std::vector<std::pair<int, uint8_t>> flips;  // address, bits turned round
    std::optional<dumps::DumpForm> form;
    // The complete text, compared exactly: differing addresses in ascending order, then one line
    // per differing pin, then the total. The note about reading L at every address appears for Y5,
    // which lost its single H, but not for Y2, which still reads H at 0x0E.
    std::string report;
  } cases[] = {
      {"the image itself", {}, std::nullopt, "ALL 32 ADDRESSES MATCH\n"},
      {"Y5 lost at its only H address: stuck at L", {{0x0D, 0x20}}, std::nullopt,
       "000D: A0=H A1=L A2=H G1=H /G2=L EXPECTED Y0=L Y1=L Y2=L Y3=L Y4=L Y5=H* Y6=L Y7=L"
       " READ Y0=L Y1=L Y2=L Y3=L Y4=L Y5=L* Y6=L Y7=L\n"
       "Y5: 1 OF 32 ADDRESSES DIFFER, 1 READ L FOR H, 0 READ H FOR L (READS L AT EVERY ADDRESS)\n"
       "1 OF 32 ADDRESSES DIFFER\n"},
      {"a single bit flipped from L to H", {{0x00, 0x08}}, std::nullopt,
       "0000: A0=L A1=L A2=L G1=L /G2=L EXPECTED Y0=L Y1=L Y2=L Y3=L* Y4=L Y5=L Y6=L Y7=L"
       " READ Y0=L Y1=L Y2=L Y3=H* Y4=L Y5=L Y6=L Y7=L\n"
       "Y3: 1 OF 32 ADDRESSES DIFFER, 0 READ L FOR H, 1 READ H FOR L\n"
       "1 OF 32 ADDRESSES DIFFER\n"},
      {"Y2 at the address of Y6 instead of its own", {{0x0A, 0x04}, {0x0E, 0x04}}, std::nullopt,
       "000A: A0=L A1=H A2=L G1=H /G2=L EXPECTED Y0=L Y1=L Y2=H* Y3=L Y4=L Y5=L Y6=L Y7=L"
       " READ Y0=L Y1=L Y2=L* Y3=L Y4=L Y5=L Y6=L Y7=L\n"
       "000E: A0=L A1=H A2=H G1=H /G2=L EXPECTED Y0=L Y1=L Y2=L* Y3=L Y4=L Y5=L Y6=H Y7=L"
       " READ Y0=L Y1=L Y2=H* Y3=L Y4=L Y5=L Y6=H Y7=L\n"
       "Y2: 2 OF 32 ADDRESSES DIFFER, 1 READ L FOR H, 1 READ H FOR L\n"
       "2 OF 32 ADDRESSES DIFFER\n"},
      {"only L to H changes of Y6, which still reads L somewhere", {{0x00, 0x40}, {0x09, 0x40}, {0x1E, 0x40}},
       std::nullopt,
       "0000: A0=L A1=L A2=L G1=L /G2=L EXPECTED Y0=L Y1=L Y2=L Y3=L Y4=L Y5=L Y6=L* Y7=L"
       " READ Y0=L Y1=L Y2=L Y3=L Y4=L Y5=L Y6=H* Y7=L\n"
       "0009: A0=H A1=L A2=L G1=H /G2=L EXPECTED Y0=L Y1=H Y2=L Y3=L Y4=L Y5=L Y6=L* Y7=L"
       " READ Y0=L Y1=H Y2=L Y3=L Y4=L Y5=L Y6=H* Y7=L\n"
       "001E: A0=L A1=H A2=H G1=H /G2=H EXPECTED Y0=L Y1=L Y2=L Y3=L Y4=L Y5=L Y6=L* Y7=L"
       " READ Y0=L Y1=L Y2=L Y3=L Y4=L Y5=L Y6=H* Y7=L\n"
       "Y6: 3 OF 32 ADDRESSES DIFFER, 0 READ L FOR H, 3 READ H FOR L\n"
       "3 OF 32 ADDRESSES DIFFER\n"},
      {"two outputs at an address, one where the decoder is disabled, the form named", {{0x00, 0x81}, {0x1F, 0x02}},
       dumps::DumpForm::kBinary,
       "0000: A0=L A1=L A2=L G1=L /G2=L EXPECTED Y0=L* Y1=L Y2=L Y3=L Y4=L Y5=L Y6=L Y7=L*"
       " READ Y0=H* Y1=L Y2=L Y3=L Y4=L Y5=L Y6=L Y7=H*\n"
       "001F: A0=H A1=H A2=H G1=H /G2=H EXPECTED Y0=L Y1=L* Y2=L Y3=L Y4=L Y5=L Y6=L Y7=L"
       " READ Y0=L Y1=H* Y2=L Y3=L Y4=L Y5=L Y6=L Y7=L\n"
       "Y0: 1 OF 32 ADDRESSES DIFFER, 0 READ L FOR H, 1 READ H FOR L\n"
       "Y1: 1 OF 32 ADDRESSES DIFFER, 0 READ L FOR H, 1 READ H FOR L\n"
       "Y7: 1 OF 32 ADDRESSES DIFFER, 0 READ L FOR H, 1 READ H FOR L\n"
       "2 OF 32 ADDRESSES DIFFER\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy, so flips do not carry over into the next one.
    std::string dump = binary;
    // XOR promotes the character to int, hence the cast back to char.
    for (const auto& [address, bits] : c.flips) dump[address] = static_cast<char>(dump[address] ^ bits);
    const Verification verification =
        VerifyDump(example.design, ComputeDesignImage(example.design), dump, c.form);
    ASSERT_TRUE(verification.reading.ok) << verification.reading.reason;
    // Differences count addresses, not bits: flips 0x81 at 0x00 and 0x02 at 0x1F change three pins
    // but give 2.
    EXPECT_EQ(verification.differences, c.flips.size());
    EXPECT_EQ(verification.report, c.report);
  }
}

TEST(VerificationTest, ADumpOfAnotherPartOrFormIsRefused) {
  LoadedExample example;
  Load("decoder.kvr", example);
  const struct {
    const char* name;
    // The first dump has the size of an 8-input part, 2^8 = 256 bytes, against 2^5 = 32 here. The
    // last one has the right size for this part, so it is the named form that gets it refused.
    std::string dump;
    std::optional<dumps::DumpForm> form;
    // Only the beginning of the expected reason, because the byte count in the second case depends
    // on the length of the generated HEX text.
    std::string reason;
  } cases[] = {
      {"the binary image of an 8-input part", std::string(256, '\0'), std::nullopt,
       "a binary image of 256 bytes; a part with 5 inputs holds 2^5 = 32 bytes"},
      {"Intel HEX read as a binary image", example.assembled.intelHex, dumps::DumpForm::kBinary,
       "a binary image of "},
      {"a binary image read as Intel HEX", std::string(32, '\0'), dumps::DumpForm::kIntelHex,
       "not an Intel HEX record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Verification verification =
        VerifyDump(example.design, ComputeDesignImage(example.design), c.dump, c.form);
    ASSERT_FALSE(verification.reading.ok);
    EXPECT_EQ(verification.reading.reason.substr(0, c.reason.size()), c.reason)
        << verification.reading.reason;
    // A refused dump must leave the report empty, so that no partial comparison can be taken for a
    // result.
    EXPECT_TRUE(verification.report.empty());
  }
}

}  // namespace
}  // namespace korvex::readback
