// Typed file names to host paths: trailing blanks and the drive prefix go,
// blanks inside the name and the rest of the path stay.
#include "assembler/frontend/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

TEST(HostPath, DropsTrailingBlanksAndTheDrive) {
  struct Case {
    std::string typed;
    std::string path;
  };
  const Case cases[] = {
      {"DESIGN.KVR          ", "DESIGN.KVR"},
      {"A:DESIGN.KVR        ", "DESIGN.KVR"},
      {"b:out.lst", "out.lst"},
      {"MY FILE.KVR  ", "MY FILE.KVR"},
      {"  LEAD.KVR", "  LEAD.KVR"},
      {"1:X", "1:X"},   // not a drive letter
      {"AB:X", "AB:X"},  // a drive is one letter
      {"A:", ""},
      {"                    ", ""},
      {"sub/dir/x.kvr", "sub/dir/x.kvr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostPath(c.typed), c.path) << "'" << c.typed << "'";
  }
}

TEST(FindDesignFile, KeepsAPathThatDoesNotExist) {
  EXPECT_EQ(FindDesignFile("/no/such/dir/X.KVR"), "/no/such/dir/X.KVR");
  EXPECT_EQ(FindDesignFile(""), "");
}

}  // namespace
}  // namespace korvex
