// The dump readers: korvex's own files and programmers' variants read as
// the same image; every refusal with its figures and line; recognition of
// the form from the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/dumps/dump_form.h"
#include "tests/assembler/readback/assembled_design_support.h"

namespace korvex::dumps {
namespace {

// Builds small dumps as strings, passes them to the dump readers and checks the image, refusal or
// form that comes back. Bytes ties each value to its address, and Record, SRecord and AsciiHex
// write such bytes as text, with a correct sum unless a case asks for a wrong one. Two tests run
// tables of dumps through ReadDump, one checks recognition and the form names, and the last reads
// back what the assembler reports. The expected messages hold figures worked out from this part
// size and from Bytes, so a change to either changes the tables too.
constexpr int kInputs = 5;  // 32 addresses

// Both halves are masked, so just the low eight bits are written: Hex2(0x118) gives "18". The
// digits are upper case; the cases that need lower case convert the finished text.
std::string Hex2(int byte) {
  static const char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(byte >> 4) & 15], kDigits[byte & 15]};
}

// One Intel HEX record with its check sum (or with the one given).
std::string Record(int address, const std::vector<int>& data, int type = 0, int sum = -1) {
  // The length field counts the data bytes alone, while the address takes two bytes, high byte
  // first. An address must therefore stay below 0x10000; a higher one needs a type 4 record before
  // it.
  std::string line = ":" + Hex2(static_cast<int>(data.size())) + Hex2(address >> 8) +
                     Hex2(address & 255) + Hex2(type);
  // The sum covers the length, both address bytes, the type and the data, which is everything
  // between the colon and the check sum.
  int total = static_cast<int>(data.size()) + (address >> 8) + (address & 255) + type;
  for (int byte : data) {
    line += Hex2(byte);
    total += byte;
  }
  // The check sum brings the total to a multiple of 256: the end record adds up to 1 and so ends
  // in FF. The outer remainder turns 256 into 0 when the total is already a multiple. A given sum
  // counts from 0 up, which is why the default is -1.
  return line + Hex2(sum >= 0 ? sum : (256 - total % 256) % 256) + "\r\n";
}

// The value at address a is a * 7 modulo 256, whichever record carries it, so records that overlap
// agree as long as from equals their address. Address 4 holds 28, the 1C that the cases of
// disagreeing records expect. Within the 32 addresses no value comes twice, so a byte read to the
// wrong place shows.
std::vector<int> Bytes(int from, int count) {
  std::vector<int> bytes;
  for (int i = 0; i < count; ++i) bytes.push_back((from + i) * 7 & 255);
  return bytes;
}

// One S-record of type S0 to S9 with its check sum (or with the one
// given); the address takes 2, 3 or 4 bytes as the type asks.
std::string SRecord(int type, long address, const std::vector<int>& data, int sum = -1) {
  // S2, S6 and S8 carry three address bytes, S3 and S7 four, and the others two. The reserved S4
  // falls among the others, which is enough for the case that refuses it by its type.
  const int addressBytes = type == 2 || type == 6 || type == 8 ? 3 : type == 3 || type == 7 ? 4 : 2;
  // The count field covers the address, the data and the check sum byte but not itself: an S1
  // record of 16 bytes has 2 + 16 + 1 = 19, written 13.
  const int count = addressBytes + static_cast<int>(data.size()) + 1;
  std::string line = "S" + std::to_string(type) + Hex2(count);
  int total = count;
  // The address goes out high byte first. In the count records S5 and S6 this field holds the
  // number of data records instead, so callers pass that number as the address.
  for (int i = addressBytes - 1; i >= 0; --i) {
    line += Hex2(static_cast<int>(address >> (8 * i)) & 255);
    total += static_cast<int>(address >> (8 * i)) & 255;
  }
  for (int byte : data) {
    line += Hex2(byte);
    total += byte;
  }
  // The check sum is the ones' complement of the low byte of the total, unlike the two's
  // complement of Intel HEX. For S9 with address 0 the total is 3, and 255 - 3 gives the FC of
  // kS9.
  return line + Hex2(sum >= 0 ? sum : 255 - total % 256) + "\r\n";
}

const std::string kEnd = ":00000001FF\r\n";
// The S0 record that korvex writes for a design file DESIGN.KVR, and its
// S9 end record.
const std::string kS0 = SRecord(0, 0, {'D', 'E', 'S', 'I', 'G', 'N', '.', 'K', 'V', 'R'});
const std::string kS9 = "S9030000FC\r\n";
const std::string kPageEject = "\f\r\n";
// The zero bytes need the counting constructor, as a string made from a literal would end at the
// first of them.
const std::string kFill = std::string("\x1A") + std::string(20, '\0');

// The 32 bytes must stay equal to 2^kInputs, as ReadDump is asked for a part of that size.
std::vector<uint8_t> Image() {
  std::vector<uint8_t> image;
  for (int b : Bytes(0, 32)) image.push_back(static_cast<uint8_t>(b));
  return image;
}

// The image in korvex's ASCII hexadecimal form.
std::string AsciiHex(const std::vector<uint8_t>& image, int sumAdjust = 0) {
  // The start line takes 4 characters and each row of 16 bytes 16 * 3 + 3 = 51, so the end line of
  // a 32-byte image begins at offset 106. The cases that cut the text short rely on these lengths.
  std::string text = std::string("\x02\x01") + "\r\n";
  int sum = 0;
  for (size_t i = 0; i < image.size(); ++i) {
    text += Hex2(image[i]) + " ";
    sum += image[i];
    if (i % 16 == 15) text += ".\r\n";
  }
  // The sum is kept to 16 bits and written as five digits, the first always 0. The 32 bytes of
  // Image add up to 7 * 496 = 3472, written 00D90; sumAdjust changes this line alone and leaves
  // the data as it was. With its line end the sum line is 7 characters, which the cases without a
  // proper sum line cut off.
  sum = (sum + sumAdjust) & 0xFFFF;
  return text + "\x03\r\n0" + Hex2(sum >> 8) + Hex2(sum & 255) + "\r\n";
}

// Every dump in the table must give the same 32 bytes, so a case may vary the order, overlap,
// record types or line ends but not the values.
TEST(DumpReadersTest, EveryFormReadsTheSameImage) {
  const std::vector<uint8_t> image = Image();
  std::string lowerCase = Record(0, Bytes(0, 32)) + ":00000001ff\n";
  for (char& c : lowerCase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // As srec_cat writes an image read as binary: one record of 32 bytes,
  // the count record and no end record, line feeds only; here with
  // lower-case digits too.
  std::string srecCat = kS0 + SRecord(1, 0, Bytes(0, 32)) + SRecord(5, 1, {});
  srecCat.erase(std::remove(srecCat.begin(), srecCat.end(), '\r'), srecCat.end());
  // The first character of each line keeps its case, because it is the S that begins a record; the
  // hexadecimal digits after it become lower case.
  for (size_t i = 1; i < srecCat.size(); ++i) {
    if (srecCat[i - 1] != '\n') srecCat[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(srecCat[i])));
  }
  const struct {
    const char* name;
    DumpForm form;
    std::string dump;
  } cases[] = {
      {"korvex's file: page eject, records, end, page eject, fill", DumpForm::kIntelHex,
       kPageEject + Record(0, Bytes(0, 16)) + Record(16, Bytes(16, 16)) + kEnd + kPageEject + kFill},
      {"one record of 32 bytes, line feeds only, lower case", DumpForm::kIntelHex, lowerCase},
      {"records out of order, overlapping with equal values, extended linear address 0",
       DumpForm::kIntelHex,
       Record(0, {0, 0}, 4) + Record(16, Bytes(16, 16)) + Record(0, Bytes(0, 20)) + kEnd},
      {"a start address record and blank lines", DumpForm::kIntelHex,
       "\r\n" + Record(0, Bytes(0, 16)) + "\r\n" + Record(16, Bytes(16, 16)) +
           Record(0, {0, 0, 0, 0}, 5) + kEnd + "text after the end record is not read\r\n"},
      {"korvex's S-records: header, two records, count, end", DumpForm::kSRecords,
       kS0 + SRecord(1, 0, Bytes(0, 16)) + SRecord(1, 16, Bytes(16, 16)) + SRecord(5, 2, {}) + kS9},
      {"srec_cat's form: count record, no end; line feeds, lower case", DumpForm::kSRecords,
       srecCat},
      {"objcopy's form: no count record", DumpForm::kSRecords,
       SRecord(0, 0, {'x'}) + SRecord(1, 0, Bytes(0, 16)) + SRecord(1, 16, Bytes(16, 16)) + kS9},
      {"S3 records and the S7 end, no header; text after the end is not read",
       DumpForm::kSRecords,
       SRecord(3, 16, Bytes(16, 16)) + SRecord(3, 0, Bytes(0, 16)) + SRecord(7, 0, {}) + "LOADED\r\n"},
      {"S2 records overlapping with equal values, the S6 count, the S8 end", DumpForm::kSRecords,
       "\r\n" + SRecord(2, 0, Bytes(0, 20)) + SRecord(2, 4, Bytes(4, 28)) + SRecord(6, 2, {}) +
           SRecord(8, 0, {}) + kPageEject + kFill},
      {"korvex's ASCII hexadecimal file", DumpForm::kAsciiHex, kPageEject + AsciiHex(image) + kPageEject + kFill},
      {"a binary image", DumpForm::kBinary, std::string(image.begin(), image.end())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecogniseDumpForm(c.dump), c.form);
    // The form comes from the table and not from the recognition above, so a wrong recognition
    // does not also upset the reading.
    const DumpReading reading = ReadDump(c.dump, c.form, kInputs);
    // A refusal ends the whole test here, and the cases after it do not run; the message gives the
    // reader's own line and reason.
    ASSERT_TRUE(reading.ok) << "line " << reading.line << ": " << reading.reason;
    EXPECT_EQ(reading.image, image);
  }
}

TEST(DumpReadersTest, DamagedDumpsAreRefusedWithTheirFigures) {
  const std::vector<uint8_t> image = Image();
  // Together these two records fill the part, one line each, so a case built on them can add a
  // single fault and its line number can be counted off directly.
  const std::string good0 = Record(0, Bytes(0, 16)), good16 = Record(16, Bytes(16, 16));
  const struct {
    const char* name;
    DumpForm form;
    std::string dump;
    // Lines count from 1. 0 stands for a fault of the dump as a whole, such as a gap, a missing
    // end record or a wrong size, which no single line carries.
    int line;
    // The beginning of the message is enough. The check sum cases stop before the figure the bytes
    // need, and some others leave out the closing words.
    std::string reason;
  } cases[] = {
      {"bad check sum", DumpForm::kIntelHex, good0 + Record(16, Bytes(16, 16), 0, 0x12) + kEnd, 2,
       "bad check sum: the record ends in 12, its bytes need "},
      {"record past the part", DumpForm::kIntelHex, good0 + good16 + Record(0x18, Bytes(24, 16)) + kEnd, 3,
       "the record gives addresses 0018 to 0027, outside the part's 32 addresses (0000 to 001F)"},
      {"extended address moves past the part", DumpForm::kIntelHex,
       Record(0, {0, 1}, 4) + good0 + good16 + kEnd, 2,
       "the record gives addresses 10000 to 1000F, outside the part's 32 addresses"},
      {"first gap", DumpForm::kIntelHex, Record(0, Bytes(0, 8)) + Record(12, Bytes(12, 4)) + good16 + kEnd, 0,
       "no record gives addresses 0008 to 000B (the first gap; the part has 32 addresses)"},
      {"a single address missing", DumpForm::kIntelHex, Record(0, Bytes(0, 15)) + good16 + kEnd, 0,
       "no record gives address 000F (the first gap"},
      {"two records disagree", DumpForm::kIntelHex, good0 + good16 + Record(4, {1}) + kEnd, 3,
       "address 0004 is given 01 here and 1C on line 1"},
      {"no end record", DumpForm::kIntelHex, kPageEject + good0 + good16 + kFill, 0,
       "no end record (:00000001FF) after the last record, on line 3"},
      {"no record at all", DumpForm::kIntelHex, kPageEject + kFill, 0, "no Intel HEX record and no end record"},
      {"not a record", DumpForm::kIntelHex, good0 + "LOADED 32 BYTES\r\n" + good16 + kEnd, 2,
       "not an Intel HEX record (a record begins with ':')"},
      {"odd digits", DumpForm::kIntelHex, good0 + ":10001000G0\r\n" + kEnd, 2,
       "not an Intel HEX record (column 10 is not a pair of hexadecimal digits)"},
      {"length field", DumpForm::kIntelHex, good0 + ":1000100000F0\r\n" + kEnd, 2,
       "not an Intel HEX record (6 bytes where the length field asks for 21)"},
      {"unknown record type", DumpForm::kIntelHex, good0 + Record(16, {1}, 6) + kEnd, 2,
       "record type 06 is no Intel HEX record type"},
      {"S-record bad check sum", DumpForm::kSRecords,
       kS0 + SRecord(1, 0, Bytes(0, 16)) + SRecord(1, 16, Bytes(16, 16), 0x12) + kS9, 3,
       "bad check sum: the record ends in 12, its bytes need "},
      {"S-record past the part", DumpForm::kSRecords,
       SRecord(1, 0, Bytes(0, 16)) + SRecord(1, 16, Bytes(16, 16)) + SRecord(1, 0x18, Bytes(24, 16)) + kS9, 3,
       "the record gives addresses 0018 to 0027, outside the part's 32 addresses (0000 to 001F)"},
      {"S3 record far past the part", DumpForm::kSRecords,
       SRecord(3, 0x10000000, Bytes(0, 16)) + SRecord(7, 0, {}), 1,
       "the record gives addresses 10000000 to 1000000F, outside the part's 32 addresses"},
      {"S-record first gap", DumpForm::kSRecords,
       SRecord(1, 0, Bytes(0, 8)) + SRecord(1, 12, Bytes(12, 4)) + SRecord(1, 16, Bytes(16, 16)) + kS9, 0,
       "no record gives addresses 0008 to 000B (the first gap; the part has 32 addresses)"},
      {"two S-records disagree", DumpForm::kSRecords,
       kS0 + SRecord(1, 0, Bytes(0, 16)) + SRecord(1, 16, Bytes(16, 16)) + SRecord(1, 4, {1}) + kS9, 4,
       "address 0004 is given 01 here and 1C on line 2"},
      {"the count record counts three of two", DumpForm::kSRecords,
       kS0 + SRecord(1, 0, Bytes(0, 16)) + SRecord(1, 16, Bytes(16, 16)) + SRecord(5, 3, {}) + kS9, 4,
       "the count record gives 3 data records, the dump has 2 before it"},
      {"no end record nor count record", DumpForm::kSRecords,
       kS0 + SRecord(1, 0, Bytes(0, 16)) + SRecord(1, 16, Bytes(16, 16)) + kFill, 0,
       "no end record (S9, S8 or S7) nor count record (S5, S6) after the last record, on line 3"},
      {"a data record after the count record, then no end", DumpForm::kSRecords,
       kS0 + SRecord(1, 0, Bytes(0, 16)) + SRecord(5, 1, {}) + SRecord(1, 16, Bytes(16, 16)), 0,
       "no end record (S9, S8 or S7) nor count record (S5, S6) after the last record, on line 4"},
      {"no S-record at all", DumpForm::kSRecords, kPageEject + kFill, 0,
       "no S-record and no end record (S9030000FC)"},
      {"not an S-record", DumpForm::kSRecords, kS0 + "LOADED 32 BYTES\r\n" + kS9, 2,
       "not an S-record (a record begins with 'S' and the digit of its type)"},
      {"S-record odd digits", DumpForm::kSRecords, kS0 + "S1130010G0\r\n" + kS9, 2,
       "not an S-record (column 9 is not a pair of hexadecimal digits)"},
      {"S-record count field", DumpForm::kSRecords, kS0 + "S113001000EC\r\n" + kS9, 2,
       "not an S-record (5 bytes where the count field asks for 20)"},
      {"S-record too short for its address", DumpForm::kSRecords, "S3030000FC\r\n" + kS9, 1,
       "not an S-record (4 bytes where an S3 record has at least 6)"},
      {"the reserved type S4", DumpForm::kSRecords, kS0 + SRecord(4, 0, {1}) + kS9, 2,
       "record type S4 is no S-record type"},
      {"ASCII sum does not match", DumpForm::kAsciiHex, AsciiHex(image, 1), 5,
       "the sum line reads 00D91, the bytes add up to 00D90"},
      {"ASCII too few bytes", DumpForm::kAsciiHex,
       AsciiHex(std::vector<uint8_t>(image.begin(), image.begin() + 16)), 0,
       "the data holds 16 bytes; the part has 32 addresses"},
      {"ASCII no start line", DumpForm::kAsciiHex, AsciiHex(image).substr(4), 1,
       "no start line (STX SOH) before the data"},
      {"ASCII no end line", DumpForm::kAsciiHex, AsciiHex(image).substr(0, 106), 0,
       "no end line (ETX) after the data"},
      {"ASCII no sum line", DumpForm::kAsciiHex,
       AsciiHex(image).substr(0, AsciiHex(image).size() - 7) + kFill, 0,
       "no sum line after the end line (ETX) on line 4"},
      {"ASCII sum of many digits", DumpForm::kAsciiHex,
       AsciiHex(image).substr(0, AsciiHex(image).size() - 7) + "FFFFFFFFFFFFFFFFFFFF\r\n", 5,
       "the sum line is not a hexadecimal number of at most 5 digits"},
      {"ASCII bad pair", DumpForm::kAsciiHex, "\x02\x01\r\n00 0G .\r\n\x03\r\n00000\r\n", 2,
       "'0G' in column 4 is not a pair of hexadecimal digits"},
      {"binary too long", DumpForm::kBinary, std::string(33, '\0'), 0,
       "a binary image of 33 bytes; a part with 5 inputs holds 2^5 = 32 bytes"},
      {"binary of a larger part", DumpForm::kBinary, std::string(256, '\0'), 0,
       "a binary image of 256 bytes; a part with 5 inputs holds 2^5 = 32 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DumpReading reading = ReadDump(c.dump, c.form, kInputs);
    ASSERT_FALSE(reading.ok);
    EXPECT_EQ(reading.line, c.line);
    // Comparing just the expected length makes this a test of the beginning; the full reason is
    // printed when it differs.
    EXPECT_EQ(reading.reason.substr(0, c.reason.size()), c.reason) << reading.reason;
  }
}

// A damaged record must still be recognised as its text form, so that the reader can then name the
// line at fault, while control bytes after a likely beginning make the dump binary. The binary
// cases, apart from the empty file, are 32 bytes long like a real image of a 5-input part.
TEST(DumpReadersTest, RecognitionFromTheContent) {
  const struct {
    const char* name;
    std::string dump;
    DumpForm form;
  } cases[] = {
      {"Intel HEX after blank lines", "\r\n\r\n" + kEnd, DumpForm::kIntelHex},
      {"Intel HEX with a damaged record is still Intel HEX", ":10zz\r\n", DumpForm::kIntelHex},
      {"binary that begins with ':' but holds control bytes", std::string(":\x01\x02", 3) + std::string(29, '\x05'),
       DumpForm::kBinary},
      {"binary of a 4-output part that begins with STX SOH, no ETX",
       std::string("\x02\x01\r\n", 4) + std::string(28, '\x0F'), DumpForm::kBinary},
      {"ASCII hexadecimal", "\x02\x01\r\n\x03\r\n00000\r\n", DumpForm::kAsciiHex},
      {"S-records after a page eject", kPageEject + kS9, DumpForm::kSRecords},
      {"S-records with a damaged record are still S-records", "S1zz\r\n", DumpForm::kSRecords},
      {"binary that begins with 'S1' but holds control bytes",
       std::string("S1\x01\x02", 4) + std::string(28, '\x05'), DumpForm::kBinary},
      {"binary text that begins with 'S' and no digit", "SEVEN SEGMENTS" + std::string(18, '.'),
       DumpForm::kBinary},
      {"empty file", "", DumpForm::kBinary},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecogniseDumpForm(c.dump), c.form);
  }
  // Each name must lead back to its own form, so a form added to kDumpForms needs its name in both
  // directions. The list below also fixes the order of the names.
  for (DumpForm form : kDumpForms) EXPECT_EQ(ParseDumpFormName(DumpFormName(form)), form);
  EXPECT_EQ(DumpFormNames(), "intel-hex, srec, ascii-hex, binary");
  // Part of a name is not accepted: "hex" occurs in two of them.
  EXPECT_FALSE(ParseDumpFormName("hex").has_value());
}

// korvex's own programming data of every part type reads back as the
// image the design gives, in every text form.
TEST(DumpReadersTest, KorvexProgrammingDataOfEveryPartType) {
  // The equations use I5, so 5 is the smallest number of inputs this design allows.
  for (int inputs : {5, 8, 9, 10, 11, 12}) {
    for (int outputs : {4, 8}) {
      // The trace shows both sizes as one number: 12 inputs and 8 outputs appear as 128.
      SCOPED_TRACE(inputs * 10 + outputs);
      // The design names four outputs for the 8-output parts too and gives O3 no equation, so bit
      // 2 and the upper four bits are expected to be 0.
      std::string text = "KVR" + std::to_string(inputs) + "R" + std::to_string(outputs) + "\r\n\r\n\r\n\r\n. IN ";
      for (int i = 1; i <= inputs; ++i) text += "I" + std::to_string(i) + " ";
      text += ". OUT O1 O2 O3 O4\r\nO1 = I1 :+: I5\r\nO2 = I2 * /I3\r\nO4 = I" +
              std::to_string(inputs) + "\r\nFUNCTION TABLE\r\nDESCRIPTION\r\n";
      const testing::AssembledDesign assembled = testing::AssembleDesign(text);
      ASSERT_TRUE(assembled.accepted) << assembled.console;
      std::vector<uint8_t> expected;
      for (int a = 0; a < 1 << inputs; ++a) {
        // Input I1 is bit 0 of the address and output O1 bit 0 of the byte. O1 is I1 exclusive-or
        // I5, O2 is I2 and not I3, and O4 is the highest input. With 5 inputs, address 18 (binary
        // 10010) sets I2 and I5, so O1, O2 and O4 are 1 and the byte is 0B.
        expected.push_back(static_cast<uint8_t>((((a & 1) ^ ((a >> 4) & 1))) | ((a >> 1 & 1) & !(a >> 2 & 1)) << 1 |
                                                ((a >> (inputs - 1)) & 1) << 3));
      }
      // The pairs point into assembled, which has to outlive the loop below.
      const std::pair<const std::string*, DumpForm> reports[] = {
          {&assembled.intelHex, DumpForm::kIntelHex},
          {&assembled.asciiHex, DumpForm::kAsciiHex},
          {&assembled.sRecords, DumpForm::kSRecords}};
      for (const auto& [report, form] : reports) {
        EXPECT_EQ(RecogniseDumpForm(*report), form);
        const DumpReading reading = ReadDump(*report, form, inputs);
        ASSERT_TRUE(reading.ok) << reading.reason;
        EXPECT_EQ(reading.image, expected);
      }
    }
  }
}

}  // namespace
}  // namespace korvex::dumps
