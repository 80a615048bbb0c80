// What a dump reader gives: the device image it holds (one byte per
// address, rising from 0) or the reason why it cannot stand for the part,
// with the line of the dump where the reason lies when there is one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvex::dumps {

struct DumpReading {
  bool ok = false;
  std::vector<uint8_t> image;  // when ok: exactly the part's address count
  int line = 0;                // when refused: the dump's line, from 1 (0: none)
  std::string reason;          // when refused: what is wrong, with its figures
};

inline DumpReading DumpImage(std::vector<uint8_t> image) {
  DumpReading reading;
  reading.ok = true;
  reading.image = std::move(image);
  return reading;
}

inline DumpReading DumpRefused(std::string reason, int line = 0) {
  DumpReading reading;
  reading.line = line;
  reading.reason = std::move(reason);
  return reading;
}

// An address in four upper-case hexadecimal digits, or as many more as it
// needs ("01F0", "1000F"), the way the dump refusals write addresses.
std::string HexAddress(long address);

}  // namespace korvex::dumps
