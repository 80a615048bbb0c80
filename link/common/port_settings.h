// The serial line that DORCOMM.DAT's values stand for: the five parity
// words, the rule of which data bits go with which parity (dorsetup's
// combination test and dorlink's port set-up both apply it), and the line
// settings that dorlink sets the port up with from its four texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "link/common/link_settings.h"
#include "platform/serial/line_settings.h"

namespace dor {

struct ParityWord {
  std::string_view word;  // as dorsetup writes it
  platform::Parity parity;
};

// The parity words in dorsetup's cycling order; each begins with the
// letter by which dorlink knows it.
constexpr std::array<ParityWord, 5> kParityWords = {{
    {"None", platform::Parity::kNone},
    {"Even", platform::Parity::kEven},
    {"Odd", platform::Parity::kOdd},
    {"Mark", platform::Parity::kMark},
    {"Space", platform::Parity::kSpace},
}};

// The combination rule: 4 data bits need a parity and 8 data bits allow
// none; withParity is whether a parity other than none is asked for.
constexpr bool DataBitsFitParity(bool withParity, long dataBits) {
  return withParity ? dataBits != 8 : dataBits != 4;
}

// The line settings of the four texts dorlink reads. The rate is one of
// the ten line speeds, the parity the first character of the parity word
// (N, E, O, M or S, in either case), then the data bits (5 to 8) and the
// stop bits (1 or 2); blanks around a value are skipped. Empty values
// take their defaults: rate 300, parity E (also for a word that begins
// with a blank), 7 data bits, 2 stop bits at 75 and 110 bits per second
// and 1 otherwise. Anything else, also settings that break the
// combination rule and 4 data bits (the host's serial devices frame 5 to
// 8), is refused with LinkError 64, whose detail names the settings by
// their option text.
platform::LineSettings PortSettingsFor(const LinkSettingsText& settings);

// The settings as the option text of the first serial port: "COM1:", the
// rate, the first character of the parity word, the data bits and the
// stop bits, and ",CS,DS,CD", as in COM1:9600,N,8,1,CS,DS,CD.
std::string PortOptionsText(const LinkSettingsText& settings);

}  // namespace dor
