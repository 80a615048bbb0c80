// LineSettings: the speed and the framing of the serial line that the
// first serial port is set up with: the rate, the parity, the data bits
// and the stop bits.
#pragma once

#include <array>

namespace platform {

// The ten line speeds of the port in bits per second, slowest first.
constexpr std::array<int, 10> kLineSpeeds = {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600};

enum class Parity { kNone, kEven, kOdd, kMark, kSpace };

struct LineSettings {
  int rate = 9600;                // bits per second, one of kLineSpeeds
  Parity parity = Parity::kNone;
  int dataBits = 8;               // 5 to 8
  int stopBits = 1;               // 1 or 2
};

}  // namespace platform
