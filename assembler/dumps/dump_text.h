// The text dump forms as lines: the dump up to its end mark 0x1A (the
// first byte of korvex's closing fill; what follows it is fill), split
// at line feeds, a carriage return before the line feed dropped, lines
// numbered from 1.
#pragma once

#include <string_view>
#include <vector>

namespace korvex::dumps {

struct DumpLine {
  int number = 0;
  std::string_view text;
};

std::vector<DumpLine> SplitDumpLines(std::string_view dump);

// The line without the blanks, tabs, form feeds and carriage returns
// around it (a page-eject line is then empty).
std::string_view TrimDumpLine(std::string_view text);

// The value of a hexadecimal digit of either case, or -1.
int HexValue(char c);

}  // namespace korvex::dumps
