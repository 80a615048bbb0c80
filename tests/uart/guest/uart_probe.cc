// uart_probe: runs in the rig's guest and reports what the serial driver
// holds for a port, so that the tests on the host can compare it with the
// settings dorlink asked for.
//
//   uart_probe show DEVICE            settings, modem lines, counters and
//                                     the 16550's own line-control register
//   uart_probe baud-base DEVICE RATE  sets the port's base rate (the
//                                     highest rate its clock can give)
//   uart_probe hold DEVICE            holds the device's flock(2) lock, as
//                                     another terminal program would, until
//                                     it is killed
//
// "show" prints one "name=value" pair a line. It opens the device without
// changing anything and closes it again; the port stays as the program
// that holds it open left it.
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Speed {
  speed_t code;
  long rate;
};

constexpr Speed kSpeeds[] = {
    {B0, 0},         {B50, 50},       {B75, 75},       {B110, 110},     {B134, 134},
    {B150, 150},     {B200, 200},     {B300, 300},     {B600, 600},     {B1200, 1200},
    {B1800, 1800},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},   {B19200, 19200},
    {B38400, 38400}, {B57600, 57600}, {B115200, 115200},
};

// The rate of a speed code, or -1 for a code outside the table (such as
// BOTHER, a rate the driver chose itself).
long RateOf(speed_t code) {
  for (const Speed& s : kSpeeds) {
    if (s.code == code) return s.rate;
  }
  return -1;
}

int CharacterSize(tcflag_t cflag) {
  switch (cflag & CSIZE) {
    case CS5: return 5;
    case CS6: return 6;
    case CS7: return 7;
    default: return 8;
  }
}

int Fail(const char* what, const char* device) {
  std::fprintf(stderr, "uart_probe: %s %s: %s\n", what, device, std::strerror(errno));
  return 1;
}

int Open(const char* device) { return ::open(device, O_RDWR | O_NONBLOCK | O_NOCTTY); }

// The line-control register and the divisor as the driver programmed
// them, read from the UART's I/O ports. Setting the divisor-latch bit
// for the two reads takes a few microseconds; the tests call this only
// while the line is quiet.
void ShowRegisters(unsigned port) {
  if (port == 0 || ::ioperm(port, 8, 1) != 0) {
    std::printf("lcr=unavailable\n");
    return;
  }
  unsigned lcr = ::inb(port + 3);
  ::outb(static_cast<unsigned char>(lcr | 0x80), port + 3);
  unsigned divisor = ::inb(port) | (::inb(port + 1) << 8);
  ::outb(static_cast<unsigned char>(lcr), port + 3);
  unsigned mcr = ::inb(port + 4);
  std::printf("lcr=0x%02x\n", lcr);
  std::printf("lcr_word=%u\n", (lcr & 3) + 5);
  std::printf("lcr_stop=%u\n", (lcr >> 2) & 1);
  std::printf("lcr_parity=%u\n", (lcr >> 3) & 1);
  std::printf("lcr_even=%u\n", (lcr >> 4) & 1);
  std::printf("lcr_stick=%u\n", (lcr >> 5) & 1);
  std::printf("divisor=%u\n", divisor);
  std::printf("mcr_dtr=%u\n", mcr & 1);
  std::printf("mcr_rts=%u\n", (mcr >> 1) & 1);
}

int Show(const char* device) {
  int fd = Open(device);
  if (fd < 0) return Fail("cannot open", device);
  termios modes{};
  if (::tcgetattr(fd, &modes) != 0) return Fail("tcgetattr", device);
  std::printf("ospeed=%ld\n", RateOf(cfgetospeed(&modes)));
  std::printf("ispeed=%ld\n", RateOf(cfgetispeed(&modes)));
  std::printf("csize=%d\n", CharacterSize(modes.c_cflag));
  std::printf("parenb=%d\n", (modes.c_cflag & PARENB) != 0);
  std::printf("parodd=%d\n", (modes.c_cflag & PARODD) != 0);
  std::printf("cmspar=%d\n", (modes.c_cflag & CMSPAR) != 0);
  std::printf("cstopb=%d\n", (modes.c_cflag & CSTOPB) != 0);
  std::printf("clocal=%d\n", (modes.c_cflag & CLOCAL) != 0);
  std::printf("crtscts=%d\n", (modes.c_cflag & CRTSCTS) != 0);
  std::printf("cread=%d\n", (modes.c_cflag & CREAD) != 0);
  std::printf("ixon=%d\n", (modes.c_iflag & IXON) != 0);
  std::printf("ixoff=%d\n", (modes.c_iflag & IXOFF) != 0);
  std::printf("inpck=%d\n", (modes.c_iflag & INPCK) != 0);
  std::printf("istrip=%d\n", (modes.c_iflag & ISTRIP) != 0);
  std::printf("icanon=%d\n", (modes.c_lflag & ICANON) != 0);
  std::printf("echo=%d\n", (modes.c_lflag & ECHO) != 0);
  std::printf("opost=%d\n", (modes.c_oflag & OPOST) != 0);

  int lines = 0;
  if (::ioctl(fd, TIOCMGET, &lines) == 0) {
    std::printf("rts=%d\n", (lines & TIOCM_RTS) != 0);
    std::printf("dtr=%d\n", (lines & TIOCM_DTR) != 0);
    std::printf("cts=%d\n", (lines & TIOCM_CTS) != 0);
    std::printf("dsr=%d\n", (lines & TIOCM_DSR) != 0);
    std::printf("cd=%d\n", (lines & TIOCM_CD) != 0);
  } else {
    std::printf("modem=unavailable\n");
  }

  serial_icounter_struct icount{};
  if (::ioctl(fd, TIOCGICOUNT, &icount) == 0) {
    std::printf("icount=ok\n");
    std::printf("rx=%d\n", icount.rx);
    std::printf("tx=%d\n", icount.tx);
    std::printf("frame=%d\n", icount.frame);
    std::printf("overrun=%d\n", icount.overrun);
    std::printf("parity=%d\n", icount.parity);
    std::printf("brk=%d\n", icount.brk);
    std::printf("buf_overrun=%d\n", icount.buf_overrun);
  } else {
    std::printf("icount=unavailable\n");
  }

  // Whether a program holds the device: its exclusive mode, and its lock
  // (taken by another open of the device, so it is tried here).
  int exclusive = 0;
  if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0) std::printf("exclusive=%d\n", exclusive != 0);
  bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  std::printf("locked=%d\n", locked);

  int queued = 0;
  if (::ioctl(fd, TIOCOUTQ, &queued) == 0) std::printf("outq=%d\n", queued);
  if (::ioctl(fd, TIOCINQ, &queued) == 0) std::printf("inq=%d\n", queued);

  serial_struct serial{};
  if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
    std::printf("uart_type=%d\n", serial.type);
    std::printf("baud_base=%d\n", serial.baud_base);
    std::printf("io_port=0x%x\n", serial.port);
    std::printf("closing_wait=%d\n", serial.closing_wait);
    ShowRegisters(static_cast<unsigned>(serial.port));
  }
  ::close(fd);
  return 0;
}

int SetBaudBase(const char* device, const char* rate) {
  int fd = Open(device);
  if (fd < 0) return Fail("cannot open", device);
  serial_struct serial{};
  if (::ioctl(fd, TIOCGSERIAL, &serial) != 0) return Fail("TIOCGSERIAL", device);
  serial.baud_base = std::atoi(rate);
  if (::ioctl(fd, TIOCSSERIAL, &serial) != 0) return Fail("TIOCSSERIAL", device);
  ::close(fd);
  return 0;
}

int Hold(const char* device) {
  int fd = Open(device);
  if (fd < 0) return Fail("cannot open", device);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return Fail("cannot lock", device);
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "show") == 0) return Show(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "baud-base") == 0) return SetBaudBase(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "hold") == 0) return Hold(argv[2]);
  std::fprintf(stderr, "usage: uart_probe show DEVICE | baud-base DEVICE RATE | hold DEVICE\n");
  return 2;
}
