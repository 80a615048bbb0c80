// The terminal loop on the in-memory screen and port: keys to the port,
// received text on the screen, the XOFF/XON pacing, the error handler's
// paths, F10 as an event and waiting without polling in a circle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/link/sender/dorlink_run_support.h"

namespace {

using dortest::DorlinkRun;
using dortest::Repeat;
using platform::PortEvent;
using platform::PortFault;

constexpr char kXoff = 19;
constexpr char kXon = 17;

// A run with no file named, in the terminal loop.
struct LoopRun : DorlinkRun {
  LoopRun() { screen.TypeKeys("\r"); }
  // F10 the first time the loop waits with nothing scripted.
  void EndWithF10WhenIdle() {
    port.whenIdle = [this] { screen.TypeExtendedKey(platform::kKeyF10); };
  }
};

// The port log as text: "S" and the character sent, "R" and the count read.
std::string Transcript(const std::vector<PortEvent>& log) {
  std::string text;
  for (const PortEvent& event : log) {
    if (!text.empty()) text += ' ';
    if (event.kind == PortEvent::kSent) {
      char c = event.bytes[0];
      text += c == kXoff ? "XOFF" : c == kXon ? "XON" : "S" + event.bytes;
    } else {
      text += "R" + std::to_string(event.bytes.size());
    }
  }
  return text;
}

TEST(TerminalLoop, OrdinaryKeysAreSentUnchangedAndExtendedKeysNot) {
  LoopRun run;
  run.screen.TypeKeys(std::string("a\x03\x13\x11\r\x1b" "z", 7));
  run.screen.TypeExtendedKey(platform::kKeyUp);
  run.screen.TypeExtendedKey(platform::kKeyF2);
  run.screen.TypeKeys("9");
  run.Run();
  ASSERT_TRUE(run.portScriptEnded) << run.screen.Dump();
  EXPECT_EQ(run.port.Sent(), std::string("a\x03\x13\x11\r\x1b" "z9", 8));
  EXPECT_EQ(run.screen.Row(2), Repeat(' ', 80)) << "keys are not echoed by dorlink";
}

TEST(TerminalLoop, ReceivedTextWithoutLineFeeds) {
  LoopRun run;
  run.port.Arrive("AB\r\nCD");
  run.Run();
  ASSERT_TRUE(run.portScriptEnded);
  EXPECT_EQ(run.screen.Text(2, 1, 3), "AB ");
  EXPECT_EQ(run.screen.Text(3, 1, 3), "CD ");
  EXPECT_EQ(run.screen.Row(4), Repeat(' ', 80));
  EXPECT_EQ(Transcript(run.port.Log()), "R6");
}

TEST(TerminalLoop, PacingWithXoffAndOneXon) {
  struct Case {
    std::vector<std::string> arrivals;
    const char* transcript;
  };
  const Case cases[] = {
      // 200 at once: XOFF before the read, one XON after the empty drain.
      {{Repeat('x', 200)}, "XOFF R200 XON"},
      {{Repeat('x', 128)}, "R128"},
      {{Repeat('x', 129)}, "XOFF R129 XON"},
      // More arrives while draining: XOFF again on every pass above 128,
      // still one XON.
      {{Repeat('x', 140), "", Repeat('y', 140)}, "XOFF R140 XOFF R140 XON"},
      {{Repeat('x', 140), "", Repeat('y', 20)}, "XOFF R140 R20 XON"},
      // The buffer holds 256; the waiting count reports at most 255.
      {{Repeat('x', 256)}, "XOFF R255 R1 XON"},
  };
  for (const Case& c : cases) {
    LoopRun run;
    for (const std::string& a : c.arrivals) run.port.Arrive(a);
    run.Run();
    ASSERT_TRUE(run.portScriptEnded);
    EXPECT_EQ(Transcript(run.port.Log()), c.transcript) << c.arrivals[0].size();
  }
}

TEST(TerminalLoop, BufferOverflowSendsXoffShowsOverflowAndGoesOn) {
  LoopRun run;
  run.port.Arrive(Repeat('x', 300));  // 44 characters find the buffer full
  run.Run();
  ASSERT_TRUE(run.portScriptEnded);
  // XOFF for the full buffer, XOFF from the handler, then the read again.
  EXPECT_EQ(Transcript(run.port.Log()), "XOFF XOFF R255 R1 XON");
  EXPECT_EQ(run.screen.Text(2, 1, 13), "<<OVERFLOW>>x");
  EXPECT_EQ(run.screen.AttributeAt(2, 3), platform::Attribute(15, 0));
  EXPECT_EQ(run.screen.AttributeAt(2, 13), platform::Attribute(7, 0));
}

TEST(TerminalLoop, LineErrorRepeatsTheReadWithoutAMessage) {
  LoopRun run;
  run.port.ArriveWithLineError("abc");
  run.port.Arrive("def");
  run.Run();
  ASSERT_TRUE(run.portScriptEnded);
  EXPECT_EQ(run.screen.Text(2, 1, 7), "abcdef ");
  EXPECT_EQ(Transcript(run.port.Log()), "R6");
}

TEST(TerminalLoop, TimeOutShowsTheNoticeAndSendsAgain) {
  LoopRun run;
  run.port.FailSends(PortFault::kTimeout, 2);
  run.screen.TypeKeys("k");
  run.Run();
  ASSERT_TRUE(run.portScriptEnded);
  EXPECT_EQ(run.port.Sent(), "k");
  EXPECT_EQ(run.screen.Text(2, 1, 25), "<<TIME OUT>><<TIME OUT>> ");
}

TEST(TerminalLoop, OtherPortErrorsAreFatal) {
  LoopRun run;
  run.port.Arrive("a");
  run.port.FailReads(PortFault::kUnavailable, 1);
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen.Text(2, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  68>>");
}

TEST(TerminalLoop, PortThatHasGoneAwayEndsWithFatal57) {
  LoopRun run;
  int failures = 0;
  run.port.whenFailing = [&](PortFault) { ++failures; };
  run.port.GoAway();
  run.Run();
  ASSERT_TRUE(run.ended) << run.screen.Dump();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(failures, 100);
  EXPECT_EQ(run.screen.Text(2, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  57>>");
  EXPECT_NE(run.cause.find("error 57"), std::string::npos) << run.cause;
}

TEST(TerminalLoop, F10EndsAStepThatKeepsFailing) {
  LoopRun run;
  run.screen.TypeKeys("k");
  run.port.FailSends(PortFault::kTimeout, 1000);
  int failures = 0;
  run.port.whenFailing = [&](PortFault) {
    if (++failures == 3) run.screen.TypeExtendedKey(platform::kKeyF10);
  };
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(run.port.Sent(), "");
}

TEST(TerminalLoop, F10EndsAFailingStepAlsoWhenTheKeyQueueIsFull) {
  // The keys of the full queue wait for the failing send; keys beyond
  // them are dropped with a beep, so that F10 is seen.
  LoopRun run;
  run.screen.TypeKeys(Repeat('k', 100));
  run.screen.TypeExtendedKey(platform::kKeyF10);
  run.port.FailSends(PortFault::kTimeout, 1000);
  int failures = 0;
  run.port.whenFailing = [&](PortFault) { ++failures; };
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(run.port.Sent(), "");
  EXPECT_EQ(run.screen.Beeps(), 35);
}

TEST(TerminalLoop, F10ClearsTheScreenAndEndsNormally) {
  LoopRun run;
  run.port.Arrive("hello");
  run.EndWithF10WhenIdle();
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.cause, "");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.screen.Row(row), Repeat(' ', 80)) << row;
}

TEST(TerminalLoop, IdleLoopWaitsInsteadOfPolling) {
  LoopRun run;
  int waits = 0;
  run.port.whenIdle = [&] {
    if (++waits == 2) run.screen.TypeExtendedKey(platform::kKeyF10);
  };
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(waits, 2);
  // One look at the port before each wait, nothing in between.
  EXPECT_EQ(run.port.WaitChecks(), 2);
}

}  // namespace
