// The 256-character receive buffer: order across the end of the ring,
// the waiting count reported as at most 255, nothing kept when full.
#include "platform/serial/receive_buffer.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using platform::ReceiveBuffer;

TEST(ReceiveBuffer, KeepsOrderAcrossTheRingAndReportsAtMost255) {
  ReceiveBuffer buffer;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(platform::PutReceived(buffer, 'a'));
  EXPECT_EQ(platform::TakeReceived(buffer, 200), std::string(200, 'a'));
  for (int i = 0; i < 256; ++i) {
    ASSERT_TRUE(platform::PutReceived(buffer, static_cast<unsigned char>(i)));
  }
  EXPECT_FALSE(platform::PutReceived(buffer, 'x'));
  EXPECT_EQ(platform::WaitingCountOf(buffer), 255);
  EXPECT_EQ(platform::FreeSpace(buffer), 0u);
  std::string taken = platform::TakeReceived(buffer, 255);
  ASSERT_EQ(taken.size(), 255u);
  for (int i = 0; i < 255; ++i) EXPECT_EQ(static_cast<unsigned char>(taken[i]), i);
  EXPECT_EQ(platform::WaitingCountOf(buffer), 1);
  EXPECT_EQ(platform::TakeReceived(buffer, 10), "\xff");
  EXPECT_EQ(platform::TakeReceived(buffer, 10), "");
  EXPECT_EQ(platform::TakeReceived(buffer, -1), "");
}

}  // namespace
