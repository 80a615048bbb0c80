// Holding back the signals that end a program: a signal that arrives
// while they are held is delivered when the hold ends, not before.
#include "platform/terminal/terminal_restore.h"

#include <signal.h>

#include <gtest/gtest.h>

namespace {

volatile sig_atomic_t delivered = 0;

void Count(int) { ++delivered; }

TEST(EndingSignalsHeld, DeliversWhatArrivedWhenTheHoldEnds) {
  for (int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(number);
    struct sigaction counting {};
    counting.sa_handler = Count;
    sigemptyset(&counting.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(number, &counting, &previous), 0);
    delivered = 0;
    {
      platform::EndingSignalsHeld held;
      raise(number);
      EXPECT_EQ(delivered, 0) << "delivered while held";
      {
        platform::EndingSignalsHeld inner;  // holds nest
      }
      EXPECT_EQ(delivered, 0) << "delivered when an inner hold ended";
    }
    EXPECT_EQ(delivered, 1);
    sigaction(number, &previous, nullptr);
  }
}

}  // namespace
