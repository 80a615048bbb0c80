// Fuzz target: any text as the port option text PortOptions.
//
// The parser may refuse a text only as options it does not accept (error
// 64). Settings it accepts
// are ones the port can realise (a listed rate, parity N, E, O, M or S,
// 5 to 8 data bits, 1 or 2 stop bits, 8 data bits only without parity),
// and the plain option text of accepted settings reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/serial/port_options.h"
#include "platform/serial/serial_port.h"

namespace {

void Check(bool holds, std::string_view text, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "port options \"%.*s\": %s\n", static_cast<int>(text.size()),
                 text.data(), what);
    std::abort();
  }
}

bool ListedRate(int rate) {
  for (int r : {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600}) {
    if (r == rate) return true;
  }
  return false;
}

std::string PlainText(const platform::LineSettings& line) {
  return "COM1:" + std::to_string(line.rate) + "," + line.parity + "," +
         std::to_string(line.dataBits) + "," + std::to_string(line.stopBits) + ",CS,DS,CD";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::LineSettings line;
  try {
    line = platform::ParsePortOptions(text);
  } catch (const platform::PortFailure& failure) {
    Check(failure.fault == platform::PortFault::kBadOptions, text,
          "refused with an error other than 64");
    return 0;
  }
  Check(ListedRate(line.rate), text, "accepted a rate that is not listed");
  Check(std::string_view("NEOMS").find(line.parity) != std::string_view::npos, text,
        "accepted an unknown parity");
  Check(line.dataBits >= 5 && line.dataBits <= 8, text, "accepted data bits outside 5 to 8");
  Check(line.stopBits == 1 || line.stopBits == 2, text, "accepted stop bits other than 1 or 2");
  Check(line.dataBits != 8 || line.parity == 'N', text, "accepted 8 data bits with parity");

  std::string plain = PlainText(line);
  platform::LineSettings again = platform::ParsePortOptions(plain);
  Check(again.rate == line.rate && again.parity == line.parity &&
            again.dataBits == line.dataBits && again.stopBits == line.stopBits,
        text, "the plain text of accepted settings reads back differently");
  return 0;
}
