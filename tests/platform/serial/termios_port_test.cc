// The termios port on a pseudo-terminal: the line settings read back,
// characters both ways unchanged, the waiting count, a device that cannot
// be used, a line that has gone away and a send that times out.
#include "platform/serial/termios_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/serial/line_settings.h"

namespace {

using platform::LineSettings;
using platform::Parity;
using platform::PortFailure;
using platform::PortFault;
using platform::TermiosPort;

// A pseudo-terminal: the master side for the test, the slave's path for
// the port.
struct PseudoTerminal {
  int master = -1;
  std::string path;
  PseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    path = ::ptsname(master);
  }
  ~PseudoTerminal() { Close(); }
  void Close() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  void Write(const std::string& bytes) const {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What arrives at the master within a short wait.
  std::string ReadSome(std::size_t expected) const {
    std::string got;
    while (got.size() < expected) {
      pollfd in{master, POLLIN, 0};
      if (::poll(&in, 1, 2000) <= 0) break;
      char chunk[512];
      ssize_t n = ::read(master, chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }
  // The slave's settings, read through the master: the port holds the
  // slave in exclusive mode, which refuses another open to all but the
  // super-user.
  termios Settings() const {
    termios modes{};
    EXPECT_EQ(::tcgetattr(master, &modes), 0);
    return modes;
  }
};

// Waits (bounded) until the port reports at least count characters.
int WaitForCount(TermiosPort& port, int count) {
  int waiting = port.WaitingCount();
  for (int tries = 0; waiting < count && tries < 200; ++tries) {
    port.WaitForInput(-1, -1);
    waiting = port.WaitingCount();
    if (waiting < count) ::usleep(1000);
  }
  return waiting;
}

std::optional<PortFault> Failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const PortFailure& failure) {
    return failure.fault;
  }
  return std::nullopt;
}

struct SettingsCase {
  LineSettings line;
  speed_t speed;
  bool twoStopBits;
};

TEST(TermiosPort, LineSettingsReadBackOnAPseudoTerminal) {
  const SettingsCase cases[] = {
      {{9600, Parity::kNone, 8, 1}, B9600, false},
      {{1200, Parity::kEven, 7, 2}, B1200, true},  // the pty keeps 8 bits, no parity
      {{75, Parity::kOdd, 7, 2}, B75, true},
      {{1800, Parity::kMark, 5, 1}, B1800, false},
      {{300, Parity::kSpace, 6, 1}, B300, false},
  };
  for (const SettingsCase& c : cases) {
    PseudoTerminal pty;
    TermiosPort port(pty.path, c.line);
    EXPECT_TRUE(port.IsPseudoTerminal());
    termios modes = pty.Settings();
    EXPECT_EQ(cfgetospeed(&modes), c.speed) << c.line.rate;
    EXPECT_EQ(cfgetispeed(&modes), c.speed) << c.line.rate;
    EXPECT_EQ((modes.c_cflag & CSTOPB) != 0, c.twoStopBits) << c.line.rate;
    EXPECT_NE(modes.c_cflag & CLOCAL, 0u) << c.line.rate;
    EXPECT_NE(modes.c_cflag & CREAD, 0u) << c.line.rate;
    EXPECT_EQ(modes.c_cflag & CRTSCTS, 0u) << c.line.rate;
    EXPECT_EQ(modes.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(modes.c_oflag & OPOST, 0u);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  }
}

TEST(TermiosPort, SettingsThatAreNoneOfThePortsAreRefused) {
  const LineSettings cases[] = {
      {19200, Parity::kNone, 8, 1},
      {9600, Parity::kEven, 4, 1},
      {9600, Parity::kNone, 9, 1},
      {9600, Parity::kNone, 8, 3},
  };
  for (const LineSettings& line : cases) {
    PseudoTerminal pty;
    EXPECT_EQ(Failure([&] { TermiosPort port(pty.path, line); }), PortFault::kBadOptions)
        << line.rate << " " << line.dataBits << " " << line.stopBits;
  }
}

TEST(TermiosPort, CharactersBothWaysUnchanged) {
  PseudoTerminal pty;
  TermiosPort port(pty.path, LineSettings{9600, Parity::kNone, 8, 1});
  const std::string incoming("AB\r\nCD\x13\x11\x03\x00\xff", 11);
  pty.Write(incoming);
  ASSERT_EQ(WaitForCount(port, 11), 11);
  EXPECT_EQ(port.Read(11), incoming);
  EXPECT_EQ(port.WaitingCount(), 0);

  const std::string outgoing("\r\n\x13\x11\x1a\x00\xff" "x", 8);
  for (char c : outgoing) port.Send(static_cast<unsigned char>(c));
  EXPECT_EQ(pty.ReadSome(outgoing.size()), outgoing);
}

TEST(TermiosPort, WaitingCountIsAtMost255AndNothingIsLost) {
  PseudoTerminal pty;
  TermiosPort port(pty.path, LineSettings{9600, Parity::kNone, 8, 1});
  std::string incoming;
  for (int i = 0; i < 600; ++i) incoming.push_back(static_cast<char>('a' + i % 26));
  pty.Write(incoming);
  ASSERT_EQ(WaitForCount(port, 255), 255);
  std::string got = port.Read(255);
  while (got.size() < incoming.size()) {
    int waiting = WaitForCount(port, 1);
    ASSERT_GT(waiting, 0);
    got += port.Read(waiting);
  }
  EXPECT_EQ(got, incoming);
}

TEST(TermiosPort, DeviceThatCannotBeUsedIsUnavailable) {
  EXPECT_EQ(Failure([] { TermiosPort("/dev/no-such-serial-port", {}); }), PortFault::kUnavailable);
  EXPECT_EQ(Failure([] { TermiosPort("/dev/null", {}); }), PortFault::kUnavailable);
  char name[] = "/tmp/termios-port-XXXXXX";
  int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(Failure([&] { TermiosPort(name, {}); }), PortFault::kUnavailable);
  ::close(fd);
  ::unlink(name);
}

TEST(TermiosPort, LineThatHasGoneAwayIsALineError) {
  PseudoTerminal pty;
  TermiosPort port(pty.path, LineSettings{9600, Parity::kNone, 8, 1});
  pty.Close();
  port.WaitForInput(-1, -1);  // returns: the line has hung up
  EXPECT_EQ(Failure([&] { port.WaitingCount(); }), PortFault::kLineError);
  EXPECT_EQ(Failure([&] { port.Read(1); }), PortFault::kLineError);
  EXPECT_EQ(Failure([&] { port.Send('x'); }), PortFault::kLineError);
}

TEST(TermiosPort, SendThatFindsNoRoomTimesOut) {
  PseudoTerminal pty;
  platform::PortTiming timing;
  timing.sendTimeoutMilliseconds = 50;
  TermiosPort port(pty.path, LineSettings{9600, Parity::kNone, 8, 1}, timing);
  std::optional<PortFault> fault;
  for (int i = 0; i < 1000000 && !fault; ++i) {
    fault = Failure([&] { port.Send('z'); });
  }
  EXPECT_EQ(fault, PortFault::kTimeout);
}

volatile sig_atomic_t noted = 0;
void Note(int) { noted = 1; }

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b) && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// A program that notes an ending signal to end in its own order (as the
// script door does) keeps its port through the signal, and gets the line
// back as found when it closes the port.
TEST(TermiosPort, EndingSignalThatTheProgramNotesLeavesThePortToIt) {
  PseudoTerminal pty;
  termios found = pty.Settings();  // cooked, as a new pseudo-terminal is
  struct sigaction noting {};
  noting.sa_handler = Note;
  sigemptyset(&noting.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGTERM, &noting, &before), 0);
  {
    TermiosPort port(pty.path, LineSettings{1200, Parity::kNone, 8, 1});
    for (int time = 0; time < 2; ++time) {
      noted = 0;
      ::raise(SIGTERM);
      EXPECT_EQ(noted, 1);
      EXPECT_EQ(pty.Settings().c_lflag & ICANON, 0u);
      port.Send('x');
      EXPECT_EQ(pty.ReadSome(1), "x");
    }
  }
  EXPECT_TRUE(SameModes(pty.Settings(), found));
  struct sigaction now {};
  ::sigaction(SIGTERM, &before, &now);
  EXPECT_EQ(now.sa_handler, &Note);
}

TEST(TermiosPort, FirstPortDevice) {
  EXPECT_EQ(platform::FirstPortDevice(nullptr), "/dev/ttyS0");
  EXPECT_EQ(platform::FirstPortDevice(""), "/dev/ttyS0");
  EXPECT_EQ(platform::FirstPortDevice("/dev/ttyUSB0"), "/dev/ttyUSB0");
}

}  // namespace
