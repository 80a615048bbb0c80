// Fuzz target: any four texts as DORCOMM.DAT's values, made into the
// line settings of the port (PortSettingsFor).
//
// Input: the rate, the parity word, the data bits and the stop bits, one
// after another, each ended by a zero byte (the last one by the end of
// the input; missing ones are empty). The settings may be refused only
// with error 64, whose detail names them by their option text. Settings
// that are accepted are ones the port can realise (a listed rate, 5 to 8
// data bits, 1 or 2 stop bits, the data bits fitting the parity), and
// written as dorsetup writes them (the rate, the parity word, the two
// numbers) they give the same settings again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/common/errors.h"
#include "link/common/port_settings.h"
#include "platform/serial/line_settings.h"

namespace {

void Check(bool holds, std::string_view input, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "port settings \"%.*s\": %s\n", static_cast<int>(input.size()),
                 input.data(), what);
    std::abort();
  }
}

bool ListedRate(int rate) {
  for (int r : {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600}) {
    if (r == rate) return true;
  }
  return false;
}

// The next text of the input, up to a zero byte or the end.
std::string NextText(std::string_view& rest) {
  std::size_t end = rest.find('\0');
  std::string text(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return text;
}

std::string WordOf(platform::Parity parity) {
  for (const dor::ParityWord& word : dor::kParityWords) {
    if (word.parity == parity) return std::string(word.word);
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view rest = input;
  dor::LinkSettingsText settings;
  settings.baudRate = NextText(rest);
  settings.parity = NextText(rest);
  settings.dataBits = NextText(rest);
  settings.stopBits = NextText(rest);

  platform::LineSettings line;
  try {
    line = dor::PortSettingsFor(settings);
  } catch (const dor::LinkError& error) {
    Check(error.number == dor::kErrorBadFileName, input, "refused with an error other than 64");
    Check(error.detail.rfind("serial port options " + dor::PortOptionsText(settings), 0) == 0,
          input, "the refusal does not name the option text");
    return 0;
  }
  Check(ListedRate(line.rate), input, "accepted a rate that is not listed");
  Check(line.dataBits >= 5 && line.dataBits <= 8, input, "accepted data bits outside 5 to 8");
  Check(line.stopBits == 1 || line.stopBits == 2, input, "accepted stop bits other than 1 or 2");
  Check(dor::DataBitsFitParity(line.parity != platform::Parity::kNone, line.dataBits), input,
        "accepted data bits that do not fit the parity");

  dor::LinkSettingsText written{std::to_string(line.rate), WordOf(line.parity),
                                std::to_string(line.dataBits), std::to_string(line.stopBits)};
  platform::LineSettings again = dor::PortSettingsFor(written);
  Check(again.rate == line.rate && again.parity == line.parity &&
            again.dataBits == line.dataBits && again.stopBits == line.stopBits,
        input, "the written form of accepted settings gives different settings");
  return 0;
}
