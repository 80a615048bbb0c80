// PortOptions: the option text that names and configures the first
// serial port, as in COM1:9600,N,8,1,CS,DS,CD, and the line settings it
// stands for.
#pragma once

#include <array>
#include <string_view>

namespace platform {

// The ten line speeds of the port in bits per second, slowest first.
constexpr std::array<int, 10> kLineSpeeds = {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600};

struct LineSettings {
  int rate = 300;      // bits per second
  char parity = 'E';   // N, E, O, M or S
  int dataBits = 7;    // 5 to 8
  int stopBits = 1;    // 1 or 2
};

// Reads the option text. Empty elements take their defaults (rate 300,
// parity E, 7 data bits, 2 stop bits at 75 and 110 bits per second and 1
// otherwise); blanks around the elements are skipped and the parity
// letter may be lower case. The options CS, DS and CD are accepted
// without a number. Anything else is refused with PortFailure
// kBadOptions, and so are 4 data bits (the host's serial devices frame 5
// to 8) and 8 data bits with parity.
LineSettings ParsePortOptions(std::string_view text);

}  // namespace platform
