// The owned descriptor (closed once, when its owner goes, also after a
// move) and WriteAll (everything written, the host's reason on failure).
#include "platform/files/file_descriptor.h"

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/link/common/scratch_directory_support.h"
#include "tests/platform/files/zero_write_support.h"

namespace {

using platform::FileDescriptor;

// Tests who closes a descriptor and what WriteAll returns: 0 on success, otherwise an errno value.
// Ownership is checked from outside by asking the kernel about the raw number, because a
// moved-from owner can't tell whether the descriptor is still open. The failures come from
// devices, a wrong open mode and a child process whose writes take nothing.
bool IsOpenDescriptor(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(FileDescriptor, ClosesOnceWhenItsLastOwnerGoes) {
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    FileDescriptor first(fd);
    FileDescriptor second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(second.Get(), fd);
    FileDescriptor third;
    third = std::move(second);
    EXPECT_TRUE(IsOpenDescriptor(fd));
  }
  // This must directly follow the scope: the kernel hands out the lowest free number, so another
  // open in between could make fd valid again.
  EXPECT_FALSE(IsOpenDescriptor(fd));

  FileDescriptor closed(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(closed.Close(), 0);
  EXPECT_FALSE(closed.IsOpen());
  EXPECT_EQ(closed.Close(), 0) << "a closed descriptor is not closed again";
}

TEST(WriteAll, WritesEverythingOrGivesTheReason) {
  dortest::ScratchDirectory dir;
  std::string path = dir.File("out");
  std::string bytes(200000, 'x');
  // A NUL first and a byte 26 last show that the length decides what is written, not a terminator
  // or an end mark.
  bytes[0] = '\0';
  bytes.back() = '\x1a';
  {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(platform::WriteAll(file.Get(), bytes), 0);
    EXPECT_EQ(platform::WriteAll(file.Get(), ""), 0);
  }
  EXPECT_EQ(dortest::ReadBytes(path), bytes);

  FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(full.IsOpen());
  EXPECT_EQ(platform::WriteAll(full.Get(), "abc"), ENOSPC);
  FileDescriptor reading(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(platform::WriteAll(reading.Get(), "abc"), EBADF);
}

TEST(WriteAll, AWriteThatTakesNothingIsAFailure) {
  FileDescriptor out(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(out.IsOpen());
  // The child inherits the descriptor through the fork, and the lambda's 0 or 1 comes back as its
  // exit status.
  const int result = filetest::WithWritesTakingNothing(
      out.Get(), [&] { return platform::WriteAll(out.Get(), "abc") == EIO ? 0 : 1; });
  // The skip comes before the expectations, since kNoFilter is not 0 and would fail the last one.
  if (result == filetest::kNoFilter) GTEST_SKIP() << "no seccomp filter here";
  EXPECT_NE(result, filetest::kNeverEnded) << "the write was tried for ever";
  EXPECT_EQ(result, 0) << "no EIO";
}

}  // namespace
