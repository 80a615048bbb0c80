// Lines of the text dump forms.
#include "assembler/dumps/dump_text.h"

namespace korvex::dumps {

// Cuts a text dump into numbered lines and offers the trimming and digit helpers that its readers
// share. The lines are views into the caller's dump, not copies, so that text must outlive them.
std::vector<DumpLine> SplitDumpLines(std::string_view dump) {
  const size_t endMark = dump.find('\x1A');
  if (endMark != std::string_view::npos) dump = dump.substr(0, endMark);
  std::vector<DumpLine> lines;
  int number = 1;
  while (!dump.empty()) {
    const size_t end = dump.find('\n');
    std::string_view text = dump.substr(0, end);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({number++, text});
    if (end == std::string_view::npos) break;
    // After a final line feed nothing remains and the loop ends, so no empty extra line is
    // counted.
    dump.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view TrimDumpLine(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace korvex::dumps
