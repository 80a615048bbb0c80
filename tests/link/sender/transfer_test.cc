// The F1 transfer on the in-memory screen and port: the file up to its
// first byte 26, the transfer rows, the reception check after each byte,
// keys typed meanwhile, F1 once, F10 during a transfer, F1 while a failed
// send is repeated, the clear at row 24, and an overflow during a
// transfer.
#include <string>

#include <gtest/gtest.h>

#include "tests/link/sender/dorlink_run_support.h"

namespace {

using dortest::DorlinkRun;
using dortest::Repeat;
using platform::Attribute;

constexpr char kXoff = 19;
constexpr char kXon = 17;

// A run with the file PROG.HEX named; F1 is pressed the first time the
// loop waits, F10 the next time.
struct TransferRun : DorlinkRun {
  int waits = 0;
  explicit TransferRun(const std::string& file) {
    File("PROG.HEX", file);
    screen.TypeKeys("PROG.HEX\r");
    port.whenIdle = [this] {
      ++waits;
      screen.TypeExtendedKey(waits == 1 ? platform::kKeyF1 : platform::kKeyF10);
    };
  }
};

TEST(Transfer, SendsTheFileUpToTheFirstByte26) {
  struct Case {
    std::string file;
    std::string sent;
  };
  const Case cases[] = {
      {":00000001FF\r\n" + std::string("\x1a\0\0\0", 4), ":00000001FF\r\n"},
      {std::string("a\r\nb\0\x13\x11\xff", 8), std::string("a\r\nb\0\x13\x11\xff", 8)},
      {"\x1a", ""},
      {"", ""},
      {"AB\x1a" "CD\x1a", "AB"},
  };
  for (const Case& c : cases) {
    TransferRun run(c.file);
    run.Run();
    ASSERT_TRUE(run.ended) << run.screen.Dump();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.port.Sent(), c.sent);
  }
}

TEST(Transfer, TransferRowsAndTheExitOnlyHelp) {
  TransferRun run("ABC");
  run.port.whenIdle = [&run] {
    if (++run.waits == 1) {
      run.screen.TypeExtendedKey(platform::kKeyF1);
    } else {
      throw platform::PortScriptEnded{};
    }
  };
  run.Run();
  ASSERT_TRUE(run.portScriptEnded);
  const platform::MemoryScreen& s = run.screen;
  // F1 taken with the cursor on row 2: the row ends, " Transmitting..."
  // on row 3, the file, a line end and " End Transmision...".
  EXPECT_EQ(s.Text(3, 1, 17), " Transmitting... ");
  EXPECT_EQ(s.AttributeAt(3, 1), Attribute(0, 15));
  EXPECT_EQ(s.AttributeAt(3, 16), Attribute(0, 15));
  EXPECT_EQ(s.Row(4), Repeat(' ', 80));
  EXPECT_EQ(s.Text(5, 1, 20), " End Transmision... ");
  EXPECT_EQ(s.AttributeAt(5, 1), Attribute(0, 15));
  EXPECT_EQ(s.AttributeAt(5, 19), Attribute(0, 15));
  EXPECT_EQ(s.Beeps(), 2);
  EXPECT_EQ(s.CursorRow(), 5);
  EXPECT_EQ(s.CursorColumn(), 20);
  EXPECT_EQ(s.Text(25, 2, 76),
            Repeat(' ', 18) + "... Press <F10> to exit communication ..." + Repeat(' ', 17));
  EXPECT_EQ(run.port.Sent(), "ABC");
}

TEST(Transfer, ReceptionCheckAfterEachByteShowsTextWithoutPacing) {
  TransferRun run("123");
  run.port.whenSent = [&run](unsigned char c) {
    if (c == '1') run.port.Arrive("ok\r\n");
    if (c == '2') run.port.Arrive(Repeat('z', 200));
  };
  run.port.whenIdle = [&run] {
    if (++run.waits > 1) throw platform::PortScriptEnded{};
    run.screen.TypeExtendedKey(platform::kKeyF1);
  };
  run.Run();
  ASSERT_TRUE(run.portScriptEnded);
  EXPECT_EQ(run.port.Sent(), "123");  // no XOFF or XON from the transfer
  EXPECT_EQ(run.screen.Text(4, 1, 3), "ok ");
  EXPECT_EQ(run.screen.Row(5), Repeat('z', 80));
  EXPECT_EQ(run.screen.Text(7, 1, 41), Repeat('z', 40) + " ");
}

TEST(Transfer, KeysTypedDuringTheTransferAreSentAfterIt) {
  TransferRun run("ABC");
  run.port.whenSent = [&run](unsigned char c) {
    if (c == 'A') run.screen.TypeKeys("xy");
  };
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.port.Sent(), "ABCxy");
}

TEST(Transfer, SecondF1DoesNothing) {
  TransferRun run("ABC");
  run.port.whenIdle = [&run] {
    ++run.waits;
    run.screen.TypeExtendedKey(run.waits <= 2 ? platform::kKeyF1 : platform::kKeyF10);
  };
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.waits, 3);
  EXPECT_EQ(run.port.Sent(), "ABC");
  EXPECT_EQ(run.screen.Beeps(), 2);
}

TEST(Transfer, F10DuringTheTransferEndsAtOnce) {
  TransferRun run(Repeat('d', 1000));
  int sent = 0;
  run.port.whenSent = [&](unsigned char) {
    if (++sent == 3) run.screen.TypeExtendedKey(platform::kKeyF10);
  };
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.port.Sent(), "ddd");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.screen.Row(row), Repeat(' ', 80)) << row;
}

TEST(Transfer, F10IsTakenAfterMoreKeysThanTheKeyQueueHolds) {
  // 100 keys typed during the transfer, then F10: the queue of waiting
  // keys (64) is full, the keys beyond it are dropped with a beep each,
  // and F10 still ends the program at once.
  TransferRun run(Repeat('d', 1000));
  int sent = 0;
  run.port.whenSent = [&](unsigned char) {
    if (++sent != 3) return;
    run.screen.TypeKeys(Repeat('k', 100));
    run.screen.TypeExtendedKey(platform::kKeyF10);
  };
  run.Run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.port.Sent(), "ddd");
  EXPECT_EQ(run.screen.Beeps(), 1 + 36);
}

TEST(Transfer, F1WhileASendIsRepeatedSendsTheFileBeforeThatSend) {
  // F1 is taken at the boundary before the send is tried again: the file
  // goes out there, and the key that was being sent follows it.
  TransferRun run("AB");
  std::string shown;
  run.port.whenIdle = [&run, &shown] {
    if (++run.waits == 1) {
      run.screen.TypeKeys("k");
      run.port.FailSends(platform::PortFault::kTimeout, 1);
      run.port.whenFailing = [&run](platform::PortFault) {
        run.screen.TypeExtendedKey(platform::kKeyF1);
      };
    } else {
      shown = run.screen.Dump();  // F10 clears the screen
      run.screen.TypeExtendedKey(platform::kKeyF10);
    }
  };
  run.Run();
  ASSERT_TRUE(run.ended) << run.screen.Dump();
  EXPECT_EQ(run.port.Sent(), "ABk");
  EXPECT_NE(shown.find("<<TIME OUT>>"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" Transmitting..."), std::string::npos) << shown;
}

TEST(Transfer, PortTakingSeveralAtOnceGetsEachByteOnceWithAReceptionCheckAfterEachPart) {
  // The port takes three characters a send; its second send times out
  // once and is done again with just what it had not taken.
  TransferRun run("ABCDEFGH");
  run.port.takesAtOnce = 3;
  int sends = 0;
  run.port.whenSent = [&](unsigned char c) {
    if (c == 'C' && ++sends == 1) run.port.FailSends(platform::PortFault::kTimeout, 1);
    if (c == 'F') run.port.Arrive("ok");
  };
  std::string shown;
  run.port.whenIdle = [&] {
    if (++run.waits == 2) shown = run.screen.Dump();  // F10 clears the screen
    run.screen.TypeExtendedKey(run.waits == 1 ? platform::kKeyF1 : platform::kKeyF10);
  };
  run.Run();
  ASSERT_TRUE(run.ended) << run.screen.Dump();
  std::string events;
  for (const platform::PortEvent& event : run.port.Log()) {
    events += (event.kind == platform::PortEvent::kSent ? "sent " : "read ") + event.bytes + ";";
  }
  EXPECT_EQ(events, "sent ABC;sent DEF;read ok;sent GH;");
  EXPECT_NE(shown.find("<<TIME OUT>>ok"), std::string::npos) << shown;
}

TEST(Transfer, CursorOnRow24ClearsTheScreenFirst) {
  TransferRun run("A");
  run.port.Arrive(Repeat('\r', 22) + "last");  // the cursor goes to row 24
  run.port.whenIdle = [&run] {
    if (++run.waits == 1) {
      EXPECT_EQ(run.screen.CursorRow(), 24);
      run.screen.TypeExtendedKey(platform::kKeyF1);
    } else {
      throw platform::PortScriptEnded{};
    }
  };
  run.Run();
  ASSERT_TRUE(run.portScriptEnded);
  const platform::MemoryScreen& s = run.screen;
  EXPECT_EQ(s.Row(1), Repeat(' ', 80));
  EXPECT_EQ(s.Text(2, 1, 16), " Transmitting...");
  EXPECT_EQ(s.Text(4, 1, 19), " End Transmision...");
  EXPECT_EQ(s.Text(25, 20, 3), "...");  // the key-help line drawn again
  EXPECT_EQ(s.Dump().find("last"), std::string::npos);
}

TEST(Transfer, OverflowDuringTheTransferLeavesXonForTheNextDrain) {
  TransferRun run("AB");
  run.port.whenSent = [&run](unsigned char c) {
    if (c == 'A') run.port.Arrive(Repeat('x', 300));
  };
  run.port.whenIdle = [&run] {
    ++run.waits;
    if (run.waits == 1) {
      run.screen.TypeExtendedKey(platform::kKeyF1);
    } else if (run.waits == 2) {
      // The buffer is empty and XoffSent is true: no XON yet.
      EXPECT_EQ(run.port.Sent(), std::string("A") + kXoff + "B");
      run.port.Arrive("q");
    } else {
      throw platform::PortScriptEnded{};
    }
  };
  run.Run();
  ASSERT_TRUE(run.portScriptEnded) << run.screen.Dump();
  EXPECT_EQ(run.port.Sent(), std::string("A") + kXoff + "B" + kXon);
  EXPECT_EQ(run.screen.Text(4, 1, 13), "<<OVERFLOW>>x");
}

}  // namespace
