// From the four texts of DORCOMM.DAT to the line settings of the port.
#include "link/common/port_settings.h"

#include <cctype>

#include "link/common/errors.h"

namespace dor {
namespace {

// Being noreturn, this lets Rate and ParityOf end on a refusal without returning a value.
[[noreturn]] void Refuse(const LinkSettingsText& settings, const std::string& why) {
  throw LinkError{kErrorBadFileName,
                  "serial port options " + PortOptionsText(settings) + " refused: " + why};
}

// Strips blanks only, not tabs. The result points into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return value;
}

// A whole number of at most four digits, or -1.
int SmallNumber(std::string_view digits) {
  // The length limit keeps the sum below from overflowing. A sign, a point or an inner blank also
  // gives -1: "9600" gives 9600, "19200" gives -1.
  if (digits.empty() || digits.size() > 4) return -1;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

int Rate(const LinkSettingsText& settings) {
  std::string_view rate = Trimmed(settings.baudRate);
  if (rate.empty()) return 300;
  int value = SmallNumber(rate);
  for (int r : platform::kLineSpeeds) {
    if (r == value) return value;
  }
  Refuse(settings, "no line speed " + std::string(rate));
}

// The parity of the word's first character, compared with the first
// letters of the parity words.
platform::Parity ParityOf(const LinkSettingsText& settings) {
  // The first character is cut off before trimming, so " None" leaves nothing and takes the
  // default; trimming first would find N.
  std::string_view letter = Trimmed(std::string_view(settings.parity).substr(0, 1));
  if (letter.empty()) return platform::Parity::kEven;
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter.front())));
  for (const ParityWord& word : kParityWords) {
    if (word.word.front() == upper) return word.parity;
  }
  Refuse(settings, "no parity " + std::string(letter));
}

}  // namespace

// The order matters: the combination test needs the parity, and the default stop bits need the
// rate.
platform::LineSettings PortSettingsFor(const LinkSettingsText& settings) {
  platform::LineSettings line;
  line.rate = Rate(settings);
  line.parity = ParityOf(settings);

  std::string_view dataBits = Trimmed(settings.dataBits);
  line.dataBits = 7;
  if (!dataBits.empty()) {
    line.dataBits = SmallNumber(dataBits);
    // The -1 for a malformed number fails this range too. 4 passes here so that the combination
    // rule can judge it first.
    if (line.dataBits < 4 || line.dataBits > 8) {
      Refuse(settings, "no data bits " + std::string(dataBits));
    }
  }
  bool withParity = line.parity != platform::Parity::kNone;
  // Defaults count as well: an empty parity means even, so with 8 data bits it is refused.
  if (!DataBitsFitParity(withParity, line.dataBits)) {
    Refuse(settings, withParity ? "8 data bits allow no parity" : "4 data bits need parity");
  }
  // Only 4 data bits with a parity get this far.
  if (line.dataBits == 4) Refuse(settings, "the serial device frames 5 to 8 data bits");

  std::string_view stopBits = Trimmed(settings.stopBits);
  if (stopBits.empty()) {
    line.stopBits = line.rate == 75 || line.rate == 110 ? 2 : 1;
  } else {
    line.stopBits = SmallNumber(stopBits);
    if (line.stopBits != 1 && line.stopBits != 2) {
      Refuse(settings, "no stop bits " + std::string(stopBits));
    }
  }
  return line;
}

// Uses the texts untrimmed, so a refusal shows them as read. The test for an empty parity guards
// front(), and four empty texts give COM1:,,,,CS,DS,CD.
std::string PortOptionsText(const LinkSettingsText& settings) {
  std::string options = "COM1:" + settings.baudRate + ",";
  if (!settings.parity.empty()) options += settings.parity.front();
  options += "," + settings.dataBits + "," + settings.stopBits + ",CS,DS,CD";
  return options;
}

}  // namespace dor
