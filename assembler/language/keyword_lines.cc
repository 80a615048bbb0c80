// The keyword lines.
#include "assembler/language/keyword_lines.h"

namespace korvex {

// A line too short is simply no match: substr clamps, and the length test runs before index 13 is
// read.
Keyword LineKeyword(std::string_view line) {
  if (line.substr(0, 11) == "DESCRIPTION") return Keyword::kDescription;
  if (line.size() >= 14 && line.substr(0, 8) == "FUNCTION" && line[9] == 'T' &&
      line[11] == 'B' && line[13] == 'E') {
    return Keyword::kFunctionTable;
  }
  return Keyword::kNone;
}

}  // namespace korvex
