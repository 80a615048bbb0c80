// Block-written files: the closing fill, full blocks, writing over an
// existing file, and their failures.
#include "platform/files/block_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/io_failure.h"

namespace platform {
namespace {

// Checks the bytes that BlockFile leaves on disk. The fixture gives a test its own temporary
// directory, and Contents reads a result back in binary, so that fill bytes and CRs compare
// exactly. Expected contents are built with Fill, which works out the closing bytes independently
// of the code under test. A file is read back after Close, since the closing fill is due by then.
class BlockFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/korvex-block-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};

// The fill is one byte 26, then zeros up to the next multiple of 128: for 3 bytes used, 1 + 124
// zeros, and 3 + 125 = 128. For 0 it gives nothing, so the table spells out the block of an empty
// file itself.
std::string Fill(size_t used) {
  if (used % 128 == 0) return "";
  return std::string("\x1a") + std::string(127 - used % 128, '\0');
}

TEST_F(BlockFileTest, ClosingFill) {
  struct Case {
    const char* what;
    std::string written;
    std::string expected;
  };
  const std::string block(128, 'b');
  const Case cases[] = {
      {"nothing written is one block", "", std::string("\x1a") + std::string(127, '\0')},
      {"a few bytes", "\x0c\r\n", std::string("\x0c\r\n") + Fill(3)},
      {"exactly one block: nothing added", block, block},
      {"one byte more", block + "x", block + "x" + Fill(1)},
      {"127 bytes", std::string(127, 'c'), std::string(127, 'c') + "\x1a"},
      {"two blocks exactly", block + block, block + block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockFile file;
    ASSERT_TRUE(file.Create(Path("out"), "out"));
    // Written in uneven pieces, as the listings do.
    for (size_t at = 0; at < c.written.size(); at += 7) file.Write(c.written.substr(at, 7));
    file.Close();
    EXPECT_EQ(Contents(Path("out")), c.expected);
    EXPECT_FALSE(file.IsOpen());
  }
}

TEST_F(BlockFileTest, ReplacesAnExistingFile) {
  // The temporary stream is closed at the end of this statement, so the 1000 old bytes are on disk
  // before Create. The new file is 128 bytes long, so any old tail left behind would show.
  std::ofstream(Path("old")) << std::string(1000, 'o');
  BlockFile file;
  ASSERT_TRUE(file.Create(Path("old"), "old"));
  file.Write("N");
  file.Close();
  EXPECT_EQ(Contents(Path("old")), "N" + Fill(1));
}

TEST_F(BlockFileTest, CreateFailsInAMissingDirectory) {
  BlockFile file;
  EXPECT_FALSE(file.Create(Path("no/such/dir"), "x"));
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(BlockFileTest, WriteFailureNamesTheFile) {
  BlockFile file;
  ASSERT_TRUE(file.Create("/dev/full", "FULL.OUT"));
  try {
    // Opening /dev/full succeeds and writing to it fails. Write and Close share the try because
    // the failure may come from either.
    file.Write(std::string(200, 'x'));
    file.Close();
    FAIL() << "no failure reported";
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.name, "FULL.OUT");
    EXPECT_EQ(std::string(failure.what()), "FULL.OUT: " + failure.reason);
    EXPECT_FALSE(failure.reason.empty());
  }
}

}  // namespace
}  // namespace platform
