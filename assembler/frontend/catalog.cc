// PrintCatalog.
#include "assembler/frontend/catalog.h"

#include <string>

#include "assembler/frontend/banner.h"

namespace korvex {

// Gathers the fixed catalog text in one string and sends it to the console with a single Write.
void PrintCatalog(platform::Sink& console) {
  std::string text;
  // The std::string makes this a concatenation; a literal plus a const char* would not compile.
  text += std::string("\n") + kTitleLine + "\r\n";
  // \x07 rings the terminal bell; a hex digit placed right after it would be read into the escape.
  text += std::string(kMakerNotice) + "\x07\r\n";
  text += "\nKORVEX --KVR ASSEMBLER-- PROVIDES THE FOLLOWING OPTIONS :\r\n";
  // A leading \n leaves a blank line before each group.
  text += "\n C  CATALOG      - PRINTS THE KORVEX CATALOG OF OPERATIONS\r\n";
  text += " E  ECHO INPUT   - PRINTS THE KVR DESIGN SPECIFICATIONS\r\n";
  text += " T  TRUTH TABLE  - PRINTS THE ENTIRE TRUTH TABLE\r\n";
  text += " B  BRIEF TABLE  - PRINTS ONLY USED ADDRESSES IN THE TRUTH TABLE\r\n";
  text += " A  HEX TABLE    - PRINTS THE TRUTH TABLE IN HEX FORM\r\n";
  text += "\n S  SIMULATE     - EXERCISES THE FUNCTION TABLE IN THE LOGIC EQUATIONS\r\n";
  text += "\n I  INTEL HEX    - GENERATES INTEL HEX PROGRAMMING FORMAT\r\n";
  text += " H  ASCII HEX    - GENERATES ASCII HEX PROGRAMMING FORMAT\r\n";
  text += "\n Q  QUIT         - EXITS KORVEX\r\n";
  console.Write(text);
}

}  // namespace korvex
