// Replacing a file whole at a name: what stands there decides what is
// written where (a regular file, nothing, a symbolic link to a file or to
// nothing, a chain of links, a pipe, a device, a directory), which
// permission bits the file gets, and that no temporary file stays.
#include "platform/files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/file_descriptor.h"
#include "tests/link/common/scratch_directory_support.h"

namespace {

using dortest::ReadBytes;
using dortest::ScratchDirectory;
using dortest::WriteBytes;

constexpr unsigned kNewFileMode = 0620;  // what the callers ask for a new file

// The permission bits at path (a link followed), or -1 when nothing is
// there.
int ModeAt(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return -1;
  return static_cast<int>(status.st_mode & 07777);
}

bool IsLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

void Link(const std::string& text, const std::string& at) {
  ASSERT_EQ(::symlink(text.c_str(), at.c_str()), 0) << at;
}

struct ReplaceCase {
  const char* what;
  // Makes what stands in the scratch directories; "out" in the first is
  // the name replaced.
  std::function<void(const ScratchDirectory& dir, const ScratchDirectory& other)> before;
  std::string name = "out";  // the name given, in the first directory
  int error = 0;
  // The file that ends up with the bytes, relative to the first directory
  // or, when it begins with "other/", to the second; empty when none.
  std::string written;
  int mode = -1;  // its permission bits
  // The names in the first directory afterwards (no temporary file).
  std::string listing;
  bool outStaysALink = false;
};

TEST(ReplaceFile, WhatStandsAtTheNameDecides) {
  const ReplaceCase cases[] = {
      {"nothing there: a new file with the bits asked for, the creation mask aside",
       [](auto&, auto&) {}, "out", 0, "out", static_cast<int>(kNewFileMode), "out\n"},
      {"a file: replaced, its own bits kept",
       [](auto& dir, auto&) {
         WriteBytes(dir.File("out"), "OLD CONTENTS");
         ::chmod(dir.File("out").c_str(), 0604);
       },
       "out", 0, "out", 0604, "out\n"},
      {"a link to a file: the link stays, the file is replaced and keeps its bits",
       [](auto& dir, auto&) {
         WriteBytes(dir.File("real"), "OLD");
         ::chmod(dir.File("real").c_str(), 0640);
         Link("real", dir.File("out"));
       },
       "out", 0, "real", 0640, "out\nreal\n", true},
      {"a dangling link: the file it names is created",
       [](auto& dir, auto&) { Link("real", dir.File("out")); }, "out", 0, "real",
       static_cast<int>(kNewFileMode), "out\nreal\n", true},
      {"a dangling link to another directory, by its full name",
       [](auto& dir, auto& other) { Link(other.File("shared"), dir.File("out")); }, "out", 0,
       "other/shared", static_cast<int>(kNewFileMode), "out\n", true},
      {"a link in a directory below: its text is taken from that directory",
       [](auto& dir, auto&) {
         ::mkdir(dir.File("sub").c_str(), 0755);
         Link("real", dir.File("sub/out"));
       },
       "sub/out", 0, "sub/real", static_cast<int>(kNewFileMode), "sub\n"},
      {"a chain of links that ends at nothing: every link stays, the last names the file",
       [](auto& dir, auto&) {
         Link("middle", dir.File("out"));
         Link("real", dir.File("middle"));
       },
       "out", 0, "real", static_cast<int>(kNewFileMode), "middle\nout\nreal\n", true},
      {"a loop of links: refused, both links stay",
       [](auto& dir, auto&) {
         Link("back", dir.File("out"));
         Link("out", dir.File("back"));
       },
       "out", ELOOP, "", -1, "back\nout\n", true},
      {"a directory: refused", [](auto& dir, auto&) { ::mkdir(dir.File("out").c_str(), 0755); },
       "out", EISDIR, "", -1, "out\n"},
      {"a link to a directory: refused",
       [](auto& dir, auto& other) { Link(other.path(), dir.File("out")); }, "out", EISDIR, "",
       -1, "out\n", true},
      {"a name that ends in '/': refused", [](auto&, auto&) {}, "out/", EISDIR, "", -1, ""},
      {"a name with a NUL byte: refused", [](auto&, auto&) {}, std::string("out\0x", 5), EINVAL,
       "", -1, ""},
      {"a missing directory: its reason", [](auto&, auto&) {}, "absent/out", ENOENT, "", -1, ""},
  };
  const mode_t savedMask = ::umask(077);
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    ScratchDirectory other;
    c.before(dir, other);
    EXPECT_EQ(platform::ReplaceFile(dir.File(c.name), "NEW", kNewFileMode), c.error);
    if (!c.written.empty()) {
      const std::string written = c.written.rfind("other/", 0) == 0
                                      ? other.File(c.written.substr(6))
                                      : dir.File(c.written);
      EXPECT_EQ(ReadBytes(written), "NEW");
      EXPECT_EQ(ModeAt(written), c.mode);
    }
    EXPECT_EQ(dir.Listing(), c.listing);
    EXPECT_EQ(IsLink(dir.File("out")), c.outStaysALink);
    if (c.written.rfind("other/", 0) != 0) {
      EXPECT_EQ(other.Listing(), "") << "nothing lands in a directory not named";
    }
  }
  ::umask(savedMask);
}

// What cannot be replaced gets the bytes written into it, also through a
// link, and stays what it was; a device's failure is its reason.
TEST(ReplaceFile, PipesAndDevicesGetTheBytesWrittenIntoThem) {
  struct Case {
    const char* what;
    mode_t kind;    // S_IFIFO, or S_IFCHR with device
    dev_t device;   // the host's null (1, 3) or full (1, 7) device
    bool linked;    // the name is a link to it
    int error;
  };
  const Case cases[] = {
      {"a pipe", S_IFIFO, 0, false, 0},
      {"a link to a pipe", S_IFIFO, 0, true, 0},
      {"a device", S_IFCHR, makedev(1, 3), false, 0},
      {"a link to a device", S_IFCHR, makedev(1, 3), true, 0},
      {"a device that fails", S_IFCHR, makedev(1, 7), false, ENOSPC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    const std::string node = dir.File("node");
    if (::mknod(node.c_str(), c.kind | 0600, c.device) != 0) {
      ASSERT_EQ(c.kind, S_IFCHR) << "a pipe can always be made";
      GTEST_SKIP() << "device nodes cannot be made here";
    }
    const std::string name = c.linked ? dir.File("out") : node;
    if (c.linked) Link("node", name);
    // For a pipe, a reader that is there before the writer, so that
    // opening it for writing does not wait; the three bytes fit into it.
    platform::FileDescriptor reader;
    if (c.kind == S_IFIFO) {
      reader = platform::FileDescriptor(::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      ASSERT_TRUE(reader.IsOpen());
    }
    EXPECT_EQ(platform::ReplaceFile(name, "NEW", kNewFileMode), c.error);
    if (reader.IsOpen()) {
      char received[8] = {};
      EXPECT_EQ(::read(reader.Get(), received, sizeof received), 3);
      EXPECT_EQ(std::string(received), "NEW");
    }
    struct stat status {};
    ASSERT_EQ(::lstat(node.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, c.kind) << "it stays what it was";
    EXPECT_EQ(IsLink(name), c.linked);
    EXPECT_EQ(dir.Listing(), c.linked ? "node\nout\n" : "node\n");
  }
}

TEST(LessCreationMask, LeavesWhatTheMaskLeaves) {
  const mode_t savedMask = ::umask(027);
  EXPECT_EQ(platform::LessCreationMask(0666), 0640u);
  EXPECT_EQ(platform::LessCreationMask(0777), 0750u);
  EXPECT_EQ(::umask(savedMask), 027u) << "the mask itself stays";
}

}  // namespace
