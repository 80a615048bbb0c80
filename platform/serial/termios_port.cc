// The serial device in raw mode through termios, its receive buffer and
// its error counters.
#include "platform/serial/termios_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {
namespace {

// The termios code of each of the line speeds, in their order.
constexpr std::array<speed_t, kLineSpeeds.size()> kSpeedCodes = {
    B75, B110, B150, B300, B600, B1200, B1800, B2400, B4800, B9600,
};

// The majors of the pseudo-terminal slave devices.
constexpr unsigned kFirstPtyMajor = 136;
constexpr unsigned kLastPtyMajor = 143;

std::string Words(int error) { return std::strerror(error); }

tcflag_t CharacterSize(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

tcflag_t ParityFlags(Parity parity) {
  switch (parity) {
    case Parity::kEven: return PARENB;
    case Parity::kOdd: return PARENB | PARODD;
    case Parity::kMark: return PARENB | PARODD | CMSPAR;
    case Parity::kSpace: return PARENB | CMSPAR;
    case Parity::kNone: break;
  }
  return 0;
}

constexpr tcflag_t kFramingFlags = CSIZE | PARENB | PARODD | CMSPAR;

// Whether the device took settings: the speed (an input speed of 0 means
// the output speed), the raw flags and the control flags apart from the
// speed bits, which drivers may fill in their own way, and ignoredControl.
bool SameSettings(const termios& wanted, const termios& taken, tcflag_t ignoredControl) {
  tcflag_t mask = ~(ignoredControl | CBAUD | CBAUDEX | CIBAUD);
  speed_t input = cfgetispeed(&taken);
  return cfgetospeed(&taken) == cfgetospeed(&wanted) &&
         (input == cfgetispeed(&wanted) || input == B0) && wanted.c_iflag == taken.c_iflag &&
         wanted.c_oflag == taken.c_oflag && wanted.c_lflag == taken.c_lflag &&
         (wanted.c_cflag & mask) == (taken.c_cflag & mask);
}

// Waits about microseconds, at least a millisecond.
void Pause(long long microseconds) {
  ::poll(nullptr, 0, static_cast<int>(std::max(1LL, (microseconds + 999) / 1000)));
}

std::chrono::steady_clock::time_point DeadlineAfter(const PortTiming& timing) {
  return std::chrono::steady_clock::now() +
         std::chrono::milliseconds(timing.sendTimeoutMilliseconds);
}

long long MicrosecondsUntil(std::chrono::steady_clock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::microseconds>(deadline -
                                                               std::chrono::steady_clock::now())
      .count();
}

}  // namespace

std::string FirstPortDevice(const char* value) {
  if (value == nullptr || *value == '\0') return "/dev/ttyS0";
  return value;
}

TermiosPort::TermiosPort(const std::string& device, const LineSettings& line, PortTiming timing)
    : device_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)), timing_(timing) {
  if (!device_.IsOpen()) {
    int error = errno;
    // The exclusive mode of another program refuses the open.
    if (error == EBUSY) throw PortFailure{PortFault::kUnavailable, InUse(device, -1)};
    throw PortFailure{PortFault::kUnavailable,
                      "cannot open the serial port " + device + ": " + Words(error)};
  }
  CheckDevice(device);
  hold_.emplace(device_.Get(), device, !pseudoTerminal_);
  Configure(device, line);
}

TermiosPort::~TermiosPort() {
  auto deadline = DeadlineAfter(timing_);
  for (int queued = QueuedForLine(); queued > 0; queued = QueuedForLine()) {
    long long left = MicrosecondsUntil(deadline);
    if (left <= 0) break;
    Pause(std::min(left, static_cast<long long>(queued) * characterMicroseconds_));
  }
  // What has not gone out by now is not sent: the close does not wait for
  // it. A pseudo-terminal has no line: what it was handed has left, and
  // its other side reads it also after the close (a flush would take it
  // away unread).
  if (!pseudoTerminal_) ::tcflush(device_.Get(), TCOFLUSH);
  // Then the hold gives the device back as it was found, and it is closed.
}

int TermiosPort::QueuedForLine() const {
  int queued = 0;
  if (::ioctl(device_.Get(), TIOCOUTQ, &queued) != 0) return 0;
  return queued;
}

void TermiosPort::CheckDevice(const std::string& device) {
  struct stat status {};
  if (::fstat(device_.Get(), &status) != 0 || !S_ISCHR(status.st_mode) ||
      !::isatty(device_.Get())) {
    throw PortFailure{PortFault::kUnavailable, device + " is not a serial device"};
  }
  unsigned deviceMajor = major(status.st_rdev);
  pseudoTerminal_ = deviceMajor >= kFirstPtyMajor && deviceMajor <= kLastPtyMajor;
}

void TermiosPort::Configure(const std::string& device, const LineSettings& line) {
  const int fd = device_.Get();
  termios modes{};
  if (::tcgetattr(fd, &modes) != 0) {
    int error = errno;
    throw PortFailure{PortFault::kUnavailable,
                      "cannot read the settings of " + device + ": " + Words(error)};
  }
  speed_t speed = B0;
  for (std::size_t i = 0; i < kLineSpeeds.size(); ++i) {
    if (kLineSpeeds[i] == line.rate) speed = kSpeedCodes[i];
  }
  if (speed == B0) {
    throw PortFailure{PortFault::kBadOptions, "no line speed " + std::to_string(line.rate)};
  }
  if (line.dataBits < 5 || line.dataBits > 8) {
    throw PortFailure{PortFault::kBadOptions, "the serial device frames 5 to 8 data bits, not " +
                                                  std::to_string(line.dataBits)};
  }
  if (line.stopBits != 1 && line.stopBits != 2) {
    throw PortFailure{PortFault::kBadOptions, "no stop bits " + std::to_string(line.stopBits)};
  }

  // Raw: no input translation, no software flow control, no parity check
  // (parity errors are not reported); framing errors and breaks are read
  // as a zero byte and counted by the device.
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP |
                                          INLCR | IGNCR | ICRNL | IUCLC | IXON | IXOFF | IXANY |
                                          IMAXBEL);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG |
                                          IEXTEN | NOFLSH | TOSTOP);
  modes.c_cflag &= ~static_cast<tcflag_t>(kFramingFlags | CSTOPB | CRTSCTS);
  modes.c_cflag |= CharacterSize(line.dataBits) | ParityFlags(line.parity) | CLOCAL | CREAD;
  if (line.stopBits == 2) modes.c_cflag |= CSTOPB;
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  cfsetispeed(&modes, speed);
  cfsetospeed(&modes, speed);

  tcflag_t ignored = 0;
  if (::tcsetattr(fd, TCSANOW, &modes) != 0) {
    int error = errno;
    if (!(pseudoTerminal_ && error == EINVAL)) {
      throw PortFailure{PortFault::kBadOptions,
                        device + " refuses the line settings: " + Words(error)};
    }
    // The pseudo-terminal keeps its own character size and parity.
    termios kept{};
    ::tcgetattr(fd, &kept);
    modes.c_cflag = (modes.c_cflag & ~kFramingFlags) | (kept.c_cflag & kFramingFlags);
    if (::tcsetattr(fd, TCSANOW, &modes) != 0) {
      error = errno;
      throw PortFailure{PortFault::kBadOptions,
                        device + " refuses the line settings: " + Words(error)};
    }
    ignored = kFramingFlags;
  }
  // tcsetattr succeeds when any part of the settings was taken; read them
  // back to see that all were.
  termios taken{};
  if (::tcgetattr(fd, &taken) != 0 ||
      !SameSettings(modes, taken, pseudoTerminal_ ? kFramingFlags : ignored)) {
    throw PortFailure{PortFault::kBadOptions, device + " cannot realise the line settings"};
  }

  // Start bit, data bits, parity bit and stop bits.
  int bits = 1 + line.dataBits + (line.parity != Parity::kNone ? 1 : 0) + line.stopBits;
  characterMicroseconds_ = bits * 1000000 / line.rate;

  int lines = TIOCM_RTS | TIOCM_DTR;
  ::ioctl(fd, TIOCMBIS, &lines);  // fails where the device has no modem lines

  serial_icounter_struct icount{};
  if (::ioctl(fd, TIOCGICOUNT, &icount) == 0) {
    counters_.available = true;
    counters_.lineErrors = static_cast<long>(icount.frame) + icount.overrun + icount.brk;
    counters_.overflows = icount.buf_overrun;
  }
}

void TermiosPort::GoneAway(const std::string& what, int error) {
  throw PortFailure{PortFault::kLineError, "the serial port has gone away (" + what +
                                        (error != 0 ? ": " + Words(error) : std::string()) + ")"};
}

void TermiosPort::CheckCounters() {
  if (!counters_.available) return;
  serial_icounter_struct icount{};
  if (::ioctl(device_.Get(), TIOCGICOUNT, &icount) != 0) return;
  long lineErrors = static_cast<long>(icount.frame) + icount.overrun + icount.brk;
  long overflows = icount.buf_overrun;
  if (lineErrors != counters_.lineErrors) lineErrorPending_ = true;
  if (overflows != counters_.overflows) overflowPending_ = true;
  counters_.lineErrors = lineErrors;
  counters_.overflows = overflows;
}

void TermiosPort::TakeFromDevice() {
  std::array<unsigned char, kReceiveBufferSize> chunk{};
  while (FreeSpace(buffer_) > 0) {
    // A look first: a raw read with nothing to read returns 0 as at a
    // hang-up, and the look tells the two apart in one call.
    pollfd device{device_.Get(), POLLIN, 0};
    int ready = ::poll(&device, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if ((device.revents & POLLIN) == 0) {
      if ((device.revents & (POLLHUP | POLLERR)) != 0) GoneAway("hang-up", 0);
      break;
    }
    ssize_t n = ::read(device_.Get(), chunk.data(), FreeSpace(buffer_));
    if (n > 0) {
      for (ssize_t i = 0; i < n; ++i) PutReceived(buffer_, chunk[static_cast<std::size_t>(i)]);
      continue;
    }
    if (n == 0) GoneAway("hang-up", 0);  // readable, and nothing to read
    int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK) break;
    if (error == EINTR) continue;
    GoneAway("reading", error);
  }
  CheckCounters();
}

int TermiosPort::WaitingCount() {
  TakeFromDevice();
  return WaitingCountOf(buffer_);
}

std::string TermiosPort::Read(int count) {
  TakeFromDevice();
  if (lineErrorPending_) {
    lineErrorPending_ = false;
    throw PortFailure{PortFault::kLineError, "receive line error (framing, overrun or break)"};
  }
  if (overflowPending_) {
    overflowPending_ = false;
    throw PortFailure{PortFault::kOverflow, "the receive buffer overflowed"};
  }
  return TakeReceived(buffer_, count);
}

void TermiosPort::Send(unsigned char character) {
  SendSome(std::string_view(reinterpret_cast<const char*>(&character), 1));
}

std::size_t TermiosPort::SendSome(std::string_view bytes) {
  auto deadline = DeadlineAfter(timing_);
  for (;;) {
    // A pseudo-terminal has no queue for a line: its other side takes what
    // it takes, and the write says how much.
    int queued = pseudoTerminal_ ? 0 : QueuedForLine();
    std::size_t room = pseudoTerminal_ ? bytes.size()
                                       : static_cast<std::size_t>(std::max(0, kOutputQueueSize - queued));
    bool queueFull = room == 0;
    if (!queueFull) {
      ssize_t n = ::write(device_.Get(), bytes.data(), std::min(room, bytes.size()));
      if (n > 0) return static_cast<std::size_t>(n);
      int error = n < 0 ? errno : EAGAIN;
      if (error == EINTR) continue;
      if (error != EAGAIN && error != EWOULDBLOCK) GoneAway("sending", error);
    }
    long long left = MicrosecondsUntil(deadline);
    if (left <= 0) throw PortFailure{PortFault::kTimeout, "the serial line takes no more characters"};
    if (queueFull) {
      // Room comes as the oldest queued characters go out on the line.
      long long wait = static_cast<long long>(queued - kOutputQueueSize + 1) *
                       characterMicroseconds_;
      Pause(std::min(left, wait));
      continue;
    }
    // The device takes nothing now: wait for room, at most until the time-out.
    pollfd writable{device_.Get(), POLLOUT, 0};
    int result = ::poll(&writable, 1, static_cast<int>(left / 1000) + 1);
    if (result > 0 && (writable.revents & (POLLHUP | POLLERR)) != 0) GoneAway("hang-up", 0);
  }
}

void TermiosPort::WaitForInput(int other, int milliseconds) {
  std::array<pollfd, 2> watched = {pollfd{device_.Get(), POLLIN, 0}, pollfd{other, POLLIN, 0}};
  nfds_t count = other >= 0 ? 2 : 1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (int wait = milliseconds;;) {
    int result = ::poll(watched.data(), count, wait);
    if (result >= 0 || errno != EINTR) return;
    if (milliseconds >= 0) {
      long long left = MicrosecondsUntil(deadline);
      if (left <= 0) return;
      wait = static_cast<int>((left + 999) / 1000);
    }
  }
}

}  // namespace platform
