// A file read byte by byte: its data ends at the physical end or the
// first byte 26, also across the reads of its buffer; Peek leaves the
// byte; read in pieces, every byte as it is; opening and reading failures
// give the host's reason with the file's name.
#include "platform/files/input_file.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "tests/link/common/scratch_directory_support.h"

namespace {

using platform::IoFailure;
using platform::InputFile;
using platform::kEndOfData;

// Tests the two ways of reading an InputFile: Next and Peek, which stop at the first byte 26, and
// Read, which passes that byte on like any other. ReadAll drains a file through Next, and the
// tables compare the result with the data expected. The remaining tests cover comparing a path
// with the open file and the IoFailure thrown when opening or reading fails.
std::string ReadAll(InputFile& file) {
  std::string data;
  // The value is kept as an int until it has been compared with kEndOfData; narrowed to char
  // first, a data byte such as 0xff could be mistaken for the end.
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
  // Offsets 4095 and 4096 lie on either side of a 4096-byte boundary, so a NUL or 0xff mishandled
  // there would show as a short or changed result.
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
    // In the case with "CD" behind the mark, a reader that simply went on would give 'C' here.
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

TEST(InputFile, ReadGivesEveryByteAsItIs) {
  dortest::ScratchDirectory dir;
  // The literal is split after \x1a because the C would otherwise be read as another hex digit.
  // The explicit 6 keeps the bytes from the NUL on.
  const std::string bytes = std::string("AB\x1a" "C\0D", 6) + std::string(5000, 'e');
  dortest::WriteBytes(dir.File("design"), bytes);
  InputFile file(dir.File("design"), "DESIGN.KVR");
  EXPECT_EQ(file.Name(), "DESIGN.KVR");
  std::string read;
  // The file holds 5006 bytes, more than one piece, so the loop needs at least two reads, and the
  // 0 returned at the end stops it.
  char piece[4096];
  while (const size_t n = file.Read(piece, sizeof piece)) read.append(piece, n);
  EXPECT_EQ(read, bytes) << "byte 26 ends nothing here";
  EXPECT_EQ(file.Read(piece, sizeof piece), 0u) << "the end stays the end";
}

TEST(InputFile, KnowsWhetherAPathNamesIt) {
  dortest::ScratchDirectory dir;
  dortest::WriteBytes(dir.File("design"), "ABC");
  // It has the same contents as "design", so a comparison by contents rather than by identity
  // would fail below.
  dortest::WriteBytes(dir.File("other"), "ABC");
  ASSERT_EQ(::symlink("design", dir.File("link").c_str()), 0);
  InputFile file(dir.File("design"));
  EXPECT_TRUE(file.SameFile(dir.File("design")));
  EXPECT_TRUE(file.SameFile(dir.File("link")));
  EXPECT_FALSE(file.SameFile(dir.File("other")));
  EXPECT_FALSE(file.SameFile(dir.File("missing")));
}

// Gives the error with which opening failed, or 0 when the file opened. Nothing is read here, so
// an error must come from the constructor.
int OpenFailure(const std::string& path) {
  try {
    InputFile file(path);
  } catch (const IoFailure& failure) {
    return failure.error;
  }
  return 0;
}

TEST(InputFile, FailuresGiveTheHostsReason) {
  dortest::ScratchDirectory dir;
  EXPECT_EQ(OpenFailure(dir.File("absent")), ENOENT);
  // The host lets a directory be opened for reading, so the refusal takes more than a successful
  // open.
  EXPECT_EQ(OpenFailure(dir.path()), EISDIR);
  dortest::WriteBytes(dir.File("f"), "x");
  EXPECT_EQ(OpenFailure(dir.File("f/g")), ENOTDIR);
  // Passed on as a C string, the name would end at the NUL and mean "f".
  EXPECT_EQ(OpenFailure(std::string("f\0g", 3)), EINVAL) << "a NUL byte names no file";
  try {
    InputFile file(dir.File("absent"), "ABSENT.KVR");
    ADD_FAILURE() << "a missing file opened";
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.name, "ABSENT.KVR");
    EXPECT_EQ(failure.reason, "No such file or directory");
    EXPECT_EQ(std::string(failure.what()), "ABSENT.KVR: No such file or directory");
  }

  // The process's own memory opens, but its first page cannot be read.
  InputFile unreadable("/proc/self/mem");
  // The file is opened before the try, so a failure to open can't pass for the failed read
  // expected here.
  try {
    unreadable.Peek();
    ADD_FAILURE() << "a failed read gave a byte";
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.error, EIO);
  }
}

}  // namespace
