// korvex --verify and --recover, end to end: the built program run with a
// command line in a fresh directory. A dump is compared with its design
// in every form; a dump that cannot stand for the part is refused with
// status 2 and its reason; a recovered design verifies against its dump;
// an image that no design holds writes nothing; usage errors are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assembler/korvex_run_support.h"
#include "tests/assembler/readback/assembled_design_support.h"

namespace korvex::testing {
namespace {

// Derives dumps of one small decoder design in four forms (binary, Intel HEX, ASCII hex,
// S-records), damages some of them, and checks what the program says about each. The helpers at
// the top produce the dumps, the binary one from the in-process assembler and the others from runs
// of the program itself. The tests feed them to --verify and --recover and compare status, both
// output streams and the files left behind. Each run starts in a directory holding just the files
// it is given, so the file counts show whether anything was written.
const std::string kDesign = "DECODER.KVR";
const std::string tryHelp = "Try 'korvex --help' for more information.\n";

std::string Decoder() { return ReadExample("decoder.kvr"); }

// The decoder's image, one byte per address.
std::string DecoderBinary() {
  // The decoder has 5 inputs, so the image holds 2^5 = 32 bytes; the iterator pair keeps zero
  // bytes, which a C string would end at.
  const std::vector<uint8_t> image = AssembleDesign(Decoder()).image;
  return std::string(image.begin(), image.end());
}

// The file that the dialogue writes for the decoder with operation I
// (Intel HEX) or H (ASCII hex): page-eject lines and the closing fill
// included.
std::string DecoderHexFile(char operation = 'I') {
  // The operation letter stands alone on the dialogue's third line. If the run wrote no OUT, at()
  // throws and the calling test fails there instead of going on with an empty dump.
  return RunKorvex(kDesign + "\nOUT\n" + operation + "\nQ\nN\n", {{kDesign, Decoder()}})
      .files.at("OUT");
}

// What korvex -f srec writes for the decoder.
std::string DecoderSRecords() {
  // With -f the data comes on standard output, so no output file is named and the dialogue is
  // empty.
  return RunKorvex("", {{kDesign, Decoder()}}, {"-f", "srec", kDesign}).standardOutput;
}

// Works on its own copy, so one image can serve several cases. The set bits of the mask are
// inverted and the rest stay: 20 flipped with mask 20 gives 00. The address must lie inside the
// image.
std::string Flipped(std::string bytes, int address, int bits) {
  bytes[address] = static_cast<char>(bytes[address] ^ bits);
  return bytes;
}

// Address 000D is 01101 in binary, and the first input is the lowest bit: A0=H, A1=L, A2=H, G1=H,
// /G2=L. Byte 20 has just bit 5 set, so Y5 alone is expected H, and the star marks the output that
// differs.
const std::string kY5Lost =
    "000D: A0=H A1=L A2=H G1=H /G2=L EXPECTED Y0=L Y1=L Y2=L Y3=L Y4=L Y5=H* Y6=L Y7=L"
    " READ Y0=L Y1=L Y2=L Y3=L Y4=L Y5=L* Y6=L Y7=L\n";
// This is the one address where the decoder drives Y5 high, so losing a single bit leaves the
// output low in the whole dump, and the summary adds the remark in parentheses.
const std::string kY5Dead =
    "Y5: 1 OF 32 ADDRESSES DIFFER, 1 READ L FOR H, 0 READ H FOR L (READS L AT EVERY ADDRESS)\n";

TEST(ReadbackModes, VerifyEveryForm) {
  const std::string binary = DecoderBinary();
  std::string hex = DecoderHexFile();
  // The record of addresses 0 to 15 with Y5's bit at 000D cleared: its
  // data byte 20 becomes 00 and its check sum F1 becomes 11.
  std::string flippedHex = hex;
  // An Intel HEX check sum is the two's complement of the byte sum. Here 10 + FF = 10F, low byte
  // 0F, gives F1; with the 20 gone the sum is EF and gives 11. The sum must be changed with the
  // data, or the dump would be refused instead of compared.
  const std::string record = ":1000000000000000000000000102040810204080F1";
  ASSERT_NE(flippedHex.find(record), std::string::npos);
  // The literal is split before the check sum to set it apart; the replacement is as long as the
  // record, so the line structure stays.
  flippedHex.replace(flippedHex.find(record), record.size(),
                     ":1000000000000000000000000102040810004080" "11");
  std::string flippedSRecords = DecoderSRecords();
  // The S-record sum is the one's complement and takes in the count byte 13 (two address bytes, 16
  // data bytes, one sum): 13 + FF = 112, low byte 12, gives ED. Without the 20 it is F2 and gives
  // 0D.
  const std::string sRecord = "S113000000000000000000000102040810204080ED";
  ASSERT_NE(flippedSRecords.find(sRecord), std::string::npos) << flippedSRecords;
  flippedSRecords.replace(flippedSRecords.find(sRecord), sRecord.size(),
                          "S113000000000000000000000102040810004080" "0D");
  // Status 0 goes with a full match and 1 with a readable dump that differs. The three forms with
  // the lost bit must give the same text, so the report does not depend on how the dump was
  // stored.
  const struct {
    const char* name;
    std::string dump;
    std::vector<std::string> options;
    int status;
    std::string standardOutput;
  } cases[] = {
      {"the binary image", binary, {}, 0, "ALL 32 ADDRESSES MATCH\n"},
      {"korvex's Intel HEX file", hex, {}, 0, "ALL 32 ADDRESSES MATCH\n"},
      {"korvex's ASCII hex file", DecoderHexFile('H'), {}, 0, "ALL 32 ADDRESSES MATCH\n"},
      {"one bit lost, binary", Flipped(binary, 0x0D, 0x20), {}, 1, kY5Lost + kY5Dead + "1 OF 32 ADDRESSES DIFFER\n"},
      {"korvex's S-records", DecoderSRecords(), {}, 0, "ALL 32 ADDRESSES MATCH\n"},
      {"one bit lost, Intel HEX", flippedHex, {}, 1, kY5Lost + kY5Dead + "1 OF 32 ADDRESSES DIFFER\n"},
      {"one bit lost, S-records", flippedSRecords, {"--dump-format=srec"}, 1,
       kY5Lost + kY5Dead + "1 OF 32 ADDRESSES DIFFER\n"},
      {"the form named", Flipped(binary, 0x0D, 0x20), {"--dump-format=binary"}, 1,
       kY5Lost + kY5Dead + "1 OF 32 ADDRESSES DIFFER\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"--verify=DUMP", kDesign};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const KorvexRun run = RunKorvex("", {{kDesign, Decoder()}, {"DUMP", c.dump}}, arguments);
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.standardOutput, c.standardOutput);
    EXPECT_EQ(run.standardError, "");
    // The design and the dump that were put in, and no more: verifying writes no file.
    EXPECT_EQ(run.files.size(), 2u);
  }
}

// Refusals: status 2 with the reason and figures (1 for a design that is
// refused, as in batch mode), nothing on standard output.
TEST(ReadbackModes, VerifyRefusals) {
  const std::string binary = DecoderBinary();
  const std::string hex = DecoderHexFile();
  std::string badSum = hex;
  // Just the sum changes here, the data stays right. Should the text searched for be missing,
  // replace() throws for the position npos, so a changed file layout cannot slip through as an
  // undamaged dump.
  badSum.replace(badSum.find("80F1"), 4, "80F2");
  std::string badSRecord = DecoderSRecords();
  badSRecord.replace(badSRecord.find("80ED"), 4, "80EE");
  // The ASCII hex file with the sum line 000FF read as 000FE.
  std::string badAsciiSum = DecoderHexFile('H');
  // The decoder's set bytes are 01, 02, 04 up to 80, which add up to FF; the line ends on both
  // sides keep the search from matching inside the data.
  ASSERT_NE(badAsciiSum.find("\r\n000FF\r\n"), std::string::npos) << Escaped(badAsciiSum);
  badAsciiSum.replace(badAsciiSum.find("\r\n000FF\r\n"), 9, "\r\n000FE\r\n");
  // In the case that looks like Intel HEX, the 28 zeros after the colon are 14 bytes, while length
  // field 00 asks for 0 + 5 (length, two address bytes, type, sum). The text is 4 + 28 = 32 bytes
  // long, exactly an image of the part, which is why the message also offers the binary form.
  const struct {
    const char* name;
    std::string design;
    std::string dump;
    std::vector<std::string> options;
    int status;
    std::string standardError;
  } cases[] = {
      {"a binary image of another part", Decoder(), std::string(256, '\0'), {}, 2,
       "DUMP: error: a binary image of 256 bytes; a part with 5 inputs holds 2^5 = 32 bytes\n"},
      {"an Intel HEX record with a bad check sum", Decoder(), badSum, {}, 2,
       "DUMP:2:1: error: bad check sum: the record ends in F2, its bytes need F1\n"},
      {"an S-record with a bad check sum", Decoder(), badSRecord, {}, 2,
       "DUMP:2:1: error: bad check sum: the record ends in EE, its bytes need ED\n"},
      {"an ASCII hex sum that does not match", Decoder(), badAsciiSum, {}, 2,
       "DUMP:6:1: error: the sum line reads 000FE, the bytes add up to 000FF\n"},
      {"Intel HEX read as a binary image", Decoder(), hex, {"--dump-format=binary"}, 2,
       "DUMP: error: a binary image of " + std::to_string(hex.size()) +
           " bytes; a part with 5 inputs holds 2^5 = 32 bytes\n"},
      // A binary image that reads as text: 0C 0D 0A ':' and 28 times '0'.
      {"a binary image that looks like Intel HEX", Decoder(),
       "\x0c\r\n:" + std::string(28, '0'), {}, 2,
       "DUMP:2:1: error: not an Intel HEX record (14 bytes where the length field asks for 5); "
       "read as intel-hex from its content, but its 32 bytes also make an image of the part: "
       "--dump-format=binary reads them so\n"},
      {"no dump file", Decoder(), "", {"--verify=NODUMP"}, 2,
       "korvex: NODUMP: No such file or directory\n"},
      {"a design that cannot be assembled", "KVR5P8\n", binary, {}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"--verify=DUMP", kDesign};
    // The extra options come last, so the case without a dump file gives --verify a second time
    // and expects the later name to be the one opened.
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const KorvexRun run = RunKorvex("", {{kDesign, c.design}, {"DUMP", c.dump}}, arguments);
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.standardOutput, "");
    // For the refused design only the file name at the head of some message is asked for; its text
    // belongs to the design checks, and the table's empty string is not compared.
    if (c.status == 2) {
      EXPECT_EQ(run.standardError, c.standardError);
    } else {
      EXPECT_NE(run.standardError.find(kDesign + ":"), std::string::npos) << run.standardError;
    }
  }
}

TEST(ReadbackModes, RecoverAndVerifyTheRoundTrip) {
  const std::string binary = DecoderBinary();
  // The first element is a placeholder that each pass replaces with its own dump name. The names
  // follow the pin order, lowest address bit and lowest data bit first; G2 is given without the
  // slash of the original design.
  const std::vector<std::string> named = {"--recover=DECODER.BIN", "--part=KVR5P8",
                                          "--inputs=A0,A1,A2,G1,G2",
                                          "--outputs=Y0,Y1,Y2,Y3,Y4,Y5,Y6,Y7"};
  const std::pair<std::string, std::string> dumps[] = {
      {"DECODER.BIN", binary}, {"DECODER.HEX", DecoderHexFile('I')}, {"DECODER.ASC", DecoderHexFile('H')},
      {"DECODER.SREC", DecoderSRecords()}};
  // All four forms carry the same 32 bytes, so the recovered designs should differ only where they
  // name their dump.
  for (const auto& [dumpName, dump] : dumps) {
    SCOPED_TRACE(dumpName);
    std::vector<std::string> arguments = named;
    arguments[0] = "--recover=" + dumpName;
    arguments.insert(arguments.end(), {"-o", "OUT.KVR"});
    const KorvexRun recovered = RunKorvex("", {{dumpName, dump}}, arguments);
    ASSERT_EQ(recovered.exitStatus, 0) << recovered.standardError;
    EXPECT_EQ(recovered.standardError, "");
    EXPECT_EQ(recovered.standardOutput, "");
    ASSERT_EQ(recovered.files.size(), 2u) << "the design and nothing else";
    const std::string design = recovered.files.at("OUT.KVR");
    EXPECT_NE(design.find("\r\n. INPUTS  A0 A1 A2 G1 G2\r\n. OUTPUTS Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7\r\n"),
              std::string::npos)
        << design;
    // The design text names its dump, so the second run below must use the same file name to give
    // equal bytes.
    EXPECT_NE(design.find("FROM " + dumpName + "\r\n"), std::string::npos) << design;

    // The same design on standard output; it verifies against the dump
    // and passes every check of the batch mode.
    arguments.resize(named.size());
    // The arguments have been cut back to the length of the named list, which drops the -o pair
    // and sends the design to standard output.
    EXPECT_EQ(RunKorvex("", {{dumpName, dump}}, arguments).standardOutput, design);
    const KorvexRun verified =
        RunKorvex("", {{dumpName, dump}, {"OUT.KVR", design}}, {"--verify=" + dumpName, "--strict", "OUT.KVR"});
    EXPECT_EQ(verified.exitStatus, 0) << verified.standardError;
    EXPECT_EQ(verified.standardOutput, "ALL 32 ADDRESSES MATCH\n");
    EXPECT_EQ(verified.standardError, "");
  }
}

// Noise of a 10-input part already needs several times what a design
// holds: the search stops after the first outputs whose equations alone
// are past the limits, and says so.
TEST(ReadbackModes, AnImageThatNoDesignHoldsWritesNothing) {
  // A part with 10 inputs holds 2^10 = 1024 bytes, so the size is accepted and the refusal comes
  // from the contents.
  std::string noise(1024, '\0');
  // The fixed seed and the wrap-around of unsigned arithmetic give the same bytes on each run
  // where unsigned has 32 bits. The exact figures in the expected message rest on them, so a
  // change of seed or constants changes those too.
  unsigned state = 12345;
  for (char& byte : noise) {
    state = state * 1103515245u + 12345u;
    // The bits from 16 up are taken because the low bits of such a generator repeat after short
    // periods and would give an image with a simple pattern.
    byte = static_cast<char>(state >> 16);
  }
  const KorvexRun run =
      RunKorvex("", {{"NOISE.BIN", noise}}, {"--recover=NOISE.BIN", "--part=KVR10P8", "-o", "OUT.KVR"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardOutput, "");
  // The character count alone breaks the limit: 11661 is over 9999, while 157 lines are still
  // under 250.
  EXPECT_EQ(run.standardError,
            "NOISE.BIN: error: no design within the limits holds this image: the shortest form found "
            "needs at least 11661 characters and 157 lines, counting the equations of the first 3 of its "
            "8 outputs only (a design holds at most 9999 characters and 250 lines)\n");
  EXPECT_EQ(run.files.size(), 1u) << "no file written";
}

TEST(ReadbackModes, UsageErrors) {
  // In the I3 case the names A and I3 go to inputs 1 and 2; input 3 has no name and would be
  // labelled I3 by default, so the two would clash. Names left out at the end are allowed, an
  // empty name between commas is not.
  const struct {
    std::vector<std::string> arguments;
    std::string standardError;
  } cases[] = {
      {{"--recover=DUMP"}, "korvex: --recover needs the part type: --part=TYPE (such as KVR12P8)\n"},
      {{"--recover=DUMP", "--part=KVR7P8"},
       "korvex: unknown part type 'KVR7P8' (KVR, 5, 8, 9, 10, 11 or 12 inputs, P or R, 4 or 8 "
       "outputs: KVR12P8)\n"},
      {{"--recover=DUMP", "--part=KVR5P4", "--inputs=A,B,C,D,E,F"},
       "korvex: the pin names: 6 input names for the 5 inputs of a KVR5P4\n"},
      {{"--recover=DUMP", "--part=KVR5P4", "--outputs=Y0,Y1,Y2,Y3,Y4"},
       "korvex: the pin names: 5 output names for the 4 outputs of a KVR5P4\n"},
      {{"--recover=DUMP", "--part=KVR5P4", "--inputs=A,I3"},
       "korvex: the pin names: the pin name 'I3' is given to another pin, but input 3, which the "
       "names leave out, is called so\n"},
      {{"--recover=DUMP", "--part=KVR5P4", "--outputs=Y0,Y.1"},
       "korvex: the pin names: 'Y.1' holds a character that the design language reads otherwise "
       "(a pin name is printable, without blanks and without / , * + ( ) = : . ;)\n"},
      {{"--recover=DUMP", "--part=KVR5P4", "--outputs=Y0,Y1,Y1,Y3"},
       "korvex: the pin names: the pin name 'Y1' is given twice\n"},
      {{"--recover=DUMP", "--part=KVR5P4", "--outputs=Y0,Y1,,Y3"},
       "korvex: the pin names: a pin name is empty\n"},
      {{"--recover=DUMP", "--part=KVR5P4", kDesign},
       "korvex: --recover reads no design file: 'DECODER.KVR' is one too many\n"},
      {{"--recover=DUMP", "--part=KVR5P4", "--strict"}, "korvex: option '--strict' does not go with --recover\n"},
      {{"--verify=DUMP", "--recover=DUMP", kDesign}, "korvex: --verify and --recover do not go together\n"},
      {{"--verify=DUMP", "-o", "OUT", kDesign}, "korvex: option '--output' does not go with --verify\n"},
      {{"--verify=DUMP", "--format=binary", kDesign}, "korvex: option '--format' does not go with --verify\n"},
      {{"--verify=DUMP", "--part=KVR5P8", kDesign}, "korvex: option '--part' does not go with --verify\n"},
      {{"--verify=DUMP"}, "korvex: no design file named\n"},
      {{"--verify=", kDesign}, "korvex: the dump file name of --verify is empty\n"},
      {{"--verify=DUMP", "--dump-format=tek-hex", kDesign},
       "korvex: unknown dump format 'tek-hex' (dump formats: intel-hex, srec, ascii-hex, "
       "binary)\n"},
      {{"--dump-format=binary", kDesign}, "korvex: option '--dump-format' goes with --verify or --recover\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standardError);
    // Both files exist and are good in each run, so a refusal can come only from the command line.
    const KorvexRun run = RunKorvex("", {{kDesign, Decoder()}, {"DUMP", DecoderBinary()}}, c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    // Usage errors end with the hint line, unlike the refused dumps above, which also exit with 2
    // but print the reason alone.
    EXPECT_EQ(run.standardError, c.standardError + tryHelp);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.files.size(), 2u);
  }
}

}  // namespace
}  // namespace korvex::testing
