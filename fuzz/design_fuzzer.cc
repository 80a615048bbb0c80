// Fuzz target: any bytes as a korvex design file, driven through the whole
// pass and one menu operation.
//
// The first byte chooses the operation (E, S, T, B, A, I, H or C), whether
// the report goes to an output file or to the console, and whether a
// restart comes first (below); the rest is the design file. It is loaded,
// checked for its keywords, its part type and pin lists are read, and
// when it may be assembled the operation runs with its report into
// memory, as the menu loop runs it; the checks of the batch mode run too,
// and every place they report lies in the file; S also writes the
// testbench and the value change dump of its table, A the Verilog module.
// Programming data in the output file is checked: Intel HEX record by
// record, the ASCII form's closing sum, and the same bytes in both.
// Everything korvex keeps lies in fixed tables, so a read or write outside
// them stops the run (the build checks every table index).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/dumps/programming_data.h"
#include "assembler/engine/design_image.h"
#include "assembler/frontend/catalog.h"
#include "assembler/frontend/design_checks.h"
#include "assembler/frontend/echo.h"
#include "assembler/language/design_acceptance.h"
#include "assembler/outputs/function_table.h"
#include "assembler/outputs/simulation.h"
#include "assembler/outputs/truth_table.h"
#include "assembler/outputs/value_change_dump.h"
#include "assembler/outputs/verilog_module.h"
#include "assembler/outputs/verilog_testbench.h"
#include "platform/files/sink.h"

namespace {

constexpr std::string_view kOperations = "ESTBAIHC";

void RunOperation(char letter, const korvex::Design& design, const korvex::DesignImage& image,
                  korvex::Channels& channels) {
  switch (letter) {
    case 'E':
      korvex::EchoDesign(design.store, channels.Report());
      break;
    case 'S': {
      korvex::SimulateFunctionTable(design, channels);
      // The formats made from the table take whatever table S reads.
      const korvex::FunctionTable table = korvex::ReadFunctionTable(design);
      platform::MemorySink formats;
      korvex::WriteVerilogTestbench(design, image, table, "fuzz.kvr", formats);
      korvex::WriteValueChangeDump(design, table, "fuzz.kvr", formats);
      break;
    }
    case 'T':
      korvex::ListTruthTable(design, image, korvex::Listing::kTruthTable, channels);
      break;
    case 'B':
      korvex::ListTruthTable(design, image, korvex::Listing::kBriefTable, channels);
      break;
    case 'A': {
      korvex::ListTruthTable(design, image, korvex::Listing::kHexTable, channels);
      platform::MemorySink module;
      korvex::WriteVerilogModule(design, image, "fuzz.kvr", module);
      break;
    }
    case 'I':
      korvex::dumps::WriteProgrammingData(image, korvex::dumps::ProgrammingFormat::kIntelHex,
                                          channels);
      break;
    case 'H':
      korvex::dumps::WriteProgrammingData(image, korvex::dumps::ProgrammingFormat::kAsciiHex,
                                          channels);
      break;
    case 'C':
      korvex::PrintCatalog(channels.console);
      break;
  }
}

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "design: %s\n", what);
    std::abort();
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The Intel HEX data in an output file: records of 16 data bytes at the
// addresses 0, 16, 32 and on, one for every 16 input addresses, each
// with a sound check sum, then the end record.
std::string CheckIntelHex(const std::string& file, int inputCount) {
  std::string data;
  std::size_t at = 0;
  int records = 0;
  for (;;) {
    std::size_t end = file.find("\r\n", at);
    Check(end != std::string::npos, "an Intel HEX line without CR LF");
    std::string_view line(file.data() + at, end - at);
    at = end + 2;
    if (line.empty() || line == "\x0c") continue;  // the page-eject line
    Check(line[0] == ':' && line.size() % 2 == 1, "not an Intel HEX record");
    int sum = 0;
    std::string bytes;
    for (std::size_t i = 1; i < line.size(); i += 2) {
      int high = HexValue(line[i]);
      int low = HexValue(line[i + 1]);
      Check(high >= 0 && low >= 0, "a record digit that is not upper-case hexadecimal");
      bytes.push_back(static_cast<char>(high * 16 + low));
      sum = (sum + high * 16 + low) % 256;
    }
    Check(sum == 0, "a record check sum that does not add up");
    std::size_t length = static_cast<unsigned char>(bytes[0]);
    Check(bytes.size() >= 5 && length + 5 == bytes.size(), "a record length that does not match");
    if (bytes[3] == 1) {
      Check(line == ":00000001FF", "an end record other than :00000001FF");
      break;
    }
    int address = static_cast<unsigned char>(bytes[1]) * 256 + static_cast<unsigned char>(bytes[2]);
    Check(bytes[3] == 0 && bytes[0] == 16 && address == 16 * records,
          "a data record out of order");
    data += bytes.substr(4, 16);
    ++records;
  }
  Check(records == (1 << inputCount) / 16, "not one record for every 16 addresses");
  return data;
}

// The ASCII hexadecimal data in an output file: STX SOH, lines of data
// bytes each followed by a blank, ETX, and the sum of the bytes modulo
// 65536 in five digits. Returns the data bytes.
std::string CheckAsciiHex(const std::string& file) {
  std::size_t start = file.find("\x02\x01\r\n");
  std::size_t end = file.find("\x03\r\n");
  Check(start != std::string::npos && end != std::string::npos && start < end,
        "ASCII hexadecimal data without STX SOH and ETX");
  std::string data;
  unsigned sum = 0;
  for (std::size_t i = start + 4; i + 2 < end; ++i) {
    int high = HexValue(file[i]);
    int low = HexValue(file[i + 1]);
    if (high >= 0 && low >= 0 && file[i + 2] == ' ') {
      data.push_back(static_cast<char>(high * 16 + low));
      sum = (sum + static_cast<unsigned>(high * 16 + low)) % 65536;
      i += 2;
    }
  }
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05X", sum);
  Check(file.compare(end + 3, 7, std::string(digits) + "\r\n") == 0,
        "the closing sum of the ASCII hexadecimal data does not add up");
  return data;
}

// The batch mode's checks of the loaded design: every diagnostic stands
// at a place of the file (or at none).
// image is that of an accepted design, null for a design that is not.
void CheckDiagnostics(std::string_view file, const korvex::Design& design,
                      const korvex::DesignImage* image) {
  korvex::Diagnostics diagnostics;
  const bool accepted = korvex::CheckDesignAccepted(design, diagnostics);
  Check(accepted == (image != nullptr), "the checks and the dialogue disagree on a design error");
  if (image) {
    korvex::CheckEquations(design, *image, diagnostics);
    korvex::CheckFunctionTable(design, diagnostics);
  }
  long lines = 1;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\n' || (file[i] == '\r' && (i + 1 == file.size() || file[i + 1] != '\n'))) {
      ++lines;
    }
  }
  for (const korvex::Diagnostic& d : diagnostics.found) {
    Check(d.place.line >= 0 && d.place.line <= lines, "a diagnostic beyond the file's lines");
    Check(d.place.column >= 0 && static_cast<std::size_t>(d.place.column) <= file.size() + 1,
          "a diagnostic beyond the file's columns");
    Check(!d.text.empty(), "a diagnostic without text");
  }
}

// One pass: the design loaded into the tables, checked, and the
// operation run when it may be assembled.
void RunPass(std::string_view file, char letter, bool toFile, korvex::Design& design) {
  platform::MemorySink console;
  platform::MemorySink outputFile;
  korvex::Channels channels{console, toFile ? &outputFile : nullptr};
  const bool accepted = korvex::LoadAcceptedDesign(file, design, console);
  if (!accepted) {
    CheckDiagnostics(file, design, nullptr);
    return;
  }
  const korvex::DesignImage image = korvex::ComputeDesignImage(design);
  CheckDiagnostics(file, design, &image);
  RunOperation(letter, design, image, channels);
  if ((letter == 'I' || letter == 'H') && toFile) {
    // Both formats, each sound, carry the same data bytes.
    platform::MemorySink other;
    korvex::Channels otherChannels{console, &other};
    char otherLetter = letter == 'I' ? 'H' : 'I';
    RunOperation(otherLetter, design, image, otherChannels);
    const std::string& intel = letter == 'I' ? outputFile.bytes() : other.bytes();
    const std::string& ascii = letter == 'I' ? other.bytes() : outputFile.bytes();
    Check(CheckIntelHex(intel, design.header.inputCount) == CheckAsciiHex(ascii),
          "Intel HEX and ASCII hexadecimal data differ");
  }
}

}  // namespace

// The first byte: bits 0 to 2 the operation, bit 3 the report into an
// output file, bit 4 a restart: the whole file is assembled first, then
// its first half in the same tables, as a new pass after the restart
// prompt finds them (lines and pins of the earlier design left beyond
// what the new one fills).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  char letter = kOperations[data[0] % kOperations.size()];
  bool toFile = (data[0] & 8) != 0;
  bool restart = (data[0] & 16) != 0;
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  // On the heap, so that the sanitizer sees the design's edges.
  auto design = std::make_unique<korvex::Design>();
  if (restart) RunPass(file, letter, toFile, *design);
  RunPass(restart ? file.substr(0, file.size() / 2) : file, letter, toFile, *design);
  return 0;
}
