// The holder of a device found in the host's table of locks: the first
// lock held on the device's inode, not a waiter and not another file.
#include "platform/serial/port_holder.h"

#include <sys/sysmacros.h>

#include <gtest/gtest.h>

namespace {

// The table as the host writes it: the file system's major and minor
// numbers in hexadecimal, the inode in decimal.
constexpr const char* kTable =
    "1: POSIX  ADVISORY  WRITE 700 00:1a:30 0 EOF\n"
    "2: FLOCK  ADVISORY  WRITE 4242 00:1a:3 0 EOF\n"
    "2: -> FLOCK  ADVISORY  WRITE 5151 00:1a:3 0 EOF\n"
    "3: OFDLCK ADVISORY  READ  -1 00:1b:3 0 EOF\n"
    "4: -> FLOCK  ADVISORY  WRITE 6161 00:1b:3 0 EOF\n"
    "5: FLOCK  ADVISORY  WRITE 0 fd:00:9 0 EOF\n";

TEST(LockHolder, TheProcessOfTheFirstLockHeldOnTheInode) {
  struct Case {
    dev_t fileSystem;
    ino_t inode;
    long holder;
  };
  const Case cases[] = {
      {makedev(0x00, 0x1a), 3, 4242},  // the waiter on the same lock is no holder
      {makedev(0x00, 0x1a), 30, 700},  // inode 30 is not inode 3
      {makedev(0x00, 0x1b), 3, 0},     // a lock without a process, and a waiter
      {makedev(0xfd, 0x00), 9, 0},     // a process of another namespace shows as 0
      {makedev(0x00, 0x1c), 3, 0},     // no lock on that file system
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LockHolderIn(kTable, c.fileSystem, c.inode), c.holder)
        << major(c.fileSystem) << ":" << minor(c.fileSystem) << ":" << c.inode;
  }
  EXPECT_EQ(platform::LockHolderIn("", makedev(0, 0x1a), 3), 0);
  EXPECT_EQ(platform::LockHolderIn("garbage\n\n1:\n", makedev(0, 0x1a), 3), 0);
}

}  // namespace
