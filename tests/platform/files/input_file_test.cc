// A file read byte by byte: its data ends at the physical end or the
// first byte 26, also across the reads of its buffer; Peek leaves the
// byte; opening and reading failures give the host's reason.
#include "platform/files/input_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "tests/link/common/scratch_directory_support.h"

namespace {

using platform::FileFailure;
using platform::InputFile;
using platform::kEndOfData;

std::string ReadAll(InputFile& file) {
  std::string data;
  for (int byte = file.Next(); byte != kEndOfData; byte = file.Next()) {
    data.push_back(static_cast<char>(byte));
  }
  return data;
}

TEST(InputFile, DataEndsAtThePhysicalEndOrTheFirstByte26) {
  struct Case {
    std::string bytes;
    std::string data;
  };
  std::string long_data(10000, 'a');
  long_data[4095] = '\0';
  long_data[4096] = '\xff';
  const Case cases[] = {
      {"", ""},
      {"\x1a", ""},
      {std::string("AB\0\r\n\xff", 6), std::string("AB\0\r\n\xff", 6)},
      {"AB\x1a" "CD\x1a", "AB"},
      {long_data, long_data},
      // The end mark where the buffer's first read ends, and after it.
      {long_data.substr(0, 4096) + "\x1a" + long_data, long_data.substr(0, 4096)},
      {long_data.substr(0, 5000) + "\x1a" + "tail", long_data.substr(0, 5000)},
  };
  for (const Case& c : cases) {
    dortest::ScratchDirectory dir;
    dortest::WriteBytes(dir.File("f"), c.bytes);
    InputFile file(dir.File("f"));
    EXPECT_EQ(ReadAll(file), c.data) << c.bytes.size();
    EXPECT_EQ(file.Next(), kEndOfData) << "the end stays the end";
    EXPECT_EQ(file.Peek(), kEndOfData);
  }
}

TEST(InputFile, PeekLeavesTheByte) {
  dortest::ScratchDirectory dir;
  dortest::WriteBytes(dir.File("f"), "xy");
  InputFile file(dir.File("f"));
  EXPECT_EQ(file.Peek(), 'x');
  EXPECT_EQ(file.Peek(), 'x');
  EXPECT_EQ(file.Next(), 'x');
  EXPECT_EQ(file.Peek(), 'y');
  EXPECT_EQ(file.Next(), 'y');
  EXPECT_EQ(file.Peek(), kEndOfData);
}

int OpenFailure(const std::string& path) {
  try {
    InputFile file(path);
  } catch (const FileFailure& failure) {
    return failure.error;
  }
  return 0;
}

TEST(InputFile, FailuresGiveTheHostsReason) {
  dortest::ScratchDirectory dir;
  EXPECT_EQ(OpenFailure(dir.File("absent")), ENOENT);
  EXPECT_EQ(OpenFailure(dir.path()), EISDIR);
  dortest::WriteBytes(dir.File("f"), "x");
  EXPECT_EQ(OpenFailure(dir.File("f/g")), ENOTDIR);

  // The process's own memory opens, but its first page cannot be read.
  InputFile unreadable("/proc/self/mem");
  try {
    unreadable.Peek();
    ADD_FAILURE() << "a failed read gave a byte";
  } catch (const FileFailure& failure) {
    EXPECT_EQ(failure.error, EIO);
  }
}

}  // namespace
