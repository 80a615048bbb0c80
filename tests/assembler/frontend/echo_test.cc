// The echo writes the stored lines exactly: separator blank included,
// TABs as blanks, column 80 and trailing blanks gone.
#include "assembler/frontend/echo.h"

#include <gtest/gtest.h>

#include <string>

#include "assembler/language/design_loader.h"
#include "platform/files/sink.h"

namespace korvex {
namespace {

TEST(EchoDesign, WritesTheStoredLines) {
  struct Case {
    const char* what;
    std::string file;
    std::string echoed;
  };
  const std::string a79(79, 'a');
  const Case cases[] = {
      {"79 significant columns give 80 characters", a79 + "Z\r\n", a79 + " \r\n"},
      {"empty line is two blanks", "\r\n", "  \r\n"},
      {"TAB as one blank, trailing blanks gone", "A\tB  \t\r\n", "A B \r\n"},
      {"nothing before the first or after the last line", "X\r\nY\r\n", "X \r\nY \r\n"},
      {"empty design writes nothing", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignStore store;
    platform::MemorySink console;
    LoadDesign(c.file, store, console);
    platform::MemorySink report;
    EchoDesign(store, report);
    EXPECT_EQ(report.bytes(), c.echoed);
  }
}

}  // namespace
}  // namespace korvex
