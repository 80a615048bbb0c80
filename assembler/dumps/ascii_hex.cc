// The ASCII hexadecimal writer and reader.
#include "assembler/dumps/ascii_hex.h"

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/design/number_text.h"
#include "assembler/dumps/dump_text.h"

namespace korvex::dumps {
namespace {

// Writes a device image as ASCII hexadecimal text and turns such text back into bytes. The
// writer's three pieces go out in order, start line, data lines, end lines, and the caller
// supplies the sum, since no state is kept between the calls. The reader walks one line index
// through the same order and checks as it goes; the number of bytes and their sum are compared
// last, once the sum line has proved readable.
constexpr char kStart[] = "\x02\x01";
constexpr char kEnd = '\x03';

bool Separator(char c) { return c == ' ' || c == '\t'; }

// The sum as the sum line writes it: five digits for a sum below 65536.
std::string SumText(long sum) { return "0" + HexAddress(sum); }

}  // namespace

std::string AsciiHexStartLine() { return std::string(kStart) + "\r\n"; }

std::string AsciiHexDataLine(const DeviceImage& image, int first, int count) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    AppendHexDigits(line, image.words[first + i] & 0xFF, 2);
    line += ' ';
  }
  return line + ".\r\n";
}

std::string AsciiHexEndLines(uint16_t sum) {
  return std::string(1, kEnd) + "\r\n" + SumText(sum) + "\r\n";
}

DumpReading ReadAsciiHexDump(std::string_view dump, int addressCount) {
  const std::vector<DumpLine> lines = SplitDumpLines(dump);
  size_t at = 0;
  while (at < lines.size() && TrimDumpLine(lines[at].text).empty()) ++at;
  if (at == lines.size() || TrimDumpLine(lines[at].text) != kStart) {
    return DumpRefused("no start line (STX SOH) before the data",
                       at < lines.size() ? lines[at].number : 0);
  }
  std::vector<uint8_t> image;
  uint16_t sum = 0;  // modulo 65536, as korvex adds the bytes
  bool ended = false;
  for (++at; at < lines.size() && !ended; ++at) {
    const std::string_view text = TrimDumpLine(lines[at].text);
    if (text.size() == 1 && text[0] == kEnd) {
      ended = true;
      // Leaving by break skips the loop's ++at, so at still stands on the ETX line, whose number
      // is needed below.
      break;
    }
    size_t i = 0;
    while (i < text.size()) {
      if (Separator(text[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && !Separator(text[end])) ++end;
      const std::string_view word = text.substr(i, end - i);
      // The closing '.' counts only as the last word of the line; anywhere else it goes on to the
      // pair test and is refused.
      if (word == "." && end == text.size()) break;
      if (word.size() != 2 || HexValue(word[0]) < 0 || HexValue(word[1]) < 0) {
        return DumpRefused("'" + std::string(word) + "' in column " + std::to_string(i + 1) +
                               " is not a pair of hexadecimal digits",
                           lines[at].number);
      }
      const int byte = HexValue(word[0]) * 16 + HexValue(word[1]);
      image.push_back(static_cast<uint8_t>(byte));
      // For example, 512 bytes of FF add up to 130560; the cast leaves 65024, which the sum line
      // writes as 0FE00.
      sum = static_cast<uint16_t>(sum + byte);
      i = end;
    }
  }
  if (!ended) return DumpRefused("no end line (ETX) after the data");
  const int endLine = lines[at].number;
  for (++at; at < lines.size() && TrimDumpLine(lines[at].text).empty(); ++at) {
  }
  if (at == lines.size()) {
    return DumpRefused("no sum line after the end line (ETX) on line " + std::to_string(endLine));
  }
  const std::string_view sumText = TrimDumpLine(lines[at].text);
  long written = 0;
  bool digits = !sumText.empty() && sumText.size() <= 5;
  for (size_t i = 0; digits && i < sumText.size(); ++i) {
    digits = HexValue(sumText[i]) >= 0;
    // After a bad digit this adds -1, which has no effect: digits is then false, the loop ends and
    // written goes unused.
    written = written * 16 + HexValue(sumText[i]);
  }
  if (!digits) {
    return DumpRefused("the sum line is not a hexadecimal number of at most 5 digits",
                       lines[at].number);
  }
  if (image.size() != static_cast<size_t>(addressCount)) {
    return DumpRefused("the data holds " + std::to_string(image.size()) +
                       " bytes; the part has " + std::to_string(addressCount) + " addresses");
  }
  // All the digits are compared with the 16-bit sum, so 10005 does not match a sum of 0005.
  if (written != sum) {
    return DumpRefused("the sum line reads " + std::string(sumText) + ", the bytes add up to " +
                           SumText(sum),
                       lines[at].number);
  }
  return DumpImage(std::move(image));
}

}  // namespace korvex::dumps
