// Reading the port option text into line settings.
#include "platform/serial/port_options.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/serial/serial_port.h"

namespace platform {
namespace {

// The message quotes the whole option text, not just the failing element. It never returns, so the
// code after each call can rely on the check having passed.
[[noreturn]] void Refuse(std::string_view text, const std::string& why) {
  throw PortFailure{PortFault::kBadOptions,
                    "serial port options " + std::string(text) + " refused: " + why};
}

// Strips spaces only, so a tab stays and makes the element fail its check. The result is a view
// into the caller's text.
std::string_view Trimmed(std::string_view element) {
  while (!element.empty() && element.front() == ' ') element.remove_prefix(1);
  while (!element.empty() && element.back() == ' ') element.remove_suffix(1);
  return element;
}

// A whole number of at most four digits, or -1.
int SmallNumber(std::string_view digits) {
  // Four digits cap the value at 9999, so the sum below cannot overflow. The callers need no
  // separate test for -1, as it lies outside every range or list they check.
  if (digits.empty() || digits.size() > 4) return -1;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Only a is folded to upper case, so b must be given in upper case.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

}  // namespace

LineSettings ParsePortOptions(std::string_view text) {
  std::string_view rest = Trimmed(text);
  std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos || !SameLetters(Trimmed(rest.substr(0, colon)), "COM1")) {
    Refuse(text, "the port must be COM1:");
  }
  rest.remove_prefix(colon + 1);

  // The elements between the commas, in order.
  std::array<std::string_view, 16> elements{};
  std::size_t count = 0;
  for (;;) {
    std::size_t comma = rest.find(',');
    // Tested before the write, so a seventeenth element is refused instead of landing past the
    // array.
    if (count == elements.size()) Refuse(text, "too many options");
    elements[count++] = Trimmed(rest.substr(0, comma));
    // The last element has no comma after it. "COM1:" alone still gives one element, an empty one,
    // and so all defaults.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }

  LineSettings line;
  std::string_view rate = count > 0 ? elements[0] : std::string_view{};
  if (!rate.empty()) {
    line.rate = SmallNumber(rate);
    bool known = false;
    for (int r : kLineSpeeds) known = known || r == line.rate;
    if (!known) Refuse(text, "no line speed " + std::string(rate));
  }

  std::string_view parity = count > 1 ? elements[1] : std::string_view{};
  if (!parity.empty()) {
    if (parity.size() != 1) Refuse(text, "no parity " + std::string(parity));
    line.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
    if (std::string_view("NEOMS").find(line.parity) == std::string_view::npos) {
      Refuse(text, "no parity " + std::string(parity));
    }
  }

  std::string_view dataBits = count > 2 ? elements[2] : std::string_view{};
  if (!dataBits.empty()) {
    line.dataBits = SmallNumber(dataBits);
    if (line.dataBits < 4 || line.dataBits > 8) Refuse(text, "no data bits " + std::string(dataBits));
  }
  // These checks see defaults as well as given values: "COM1:9600,,8" keeps parity E and is
  // refused, while "COM1:9600,N,8" passes. 4 data bits with parity get past the first check and
  // are refused by the third.
  if (line.dataBits == 4 && line.parity == 'N') Refuse(text, "4 data bits need parity");
  if (line.dataBits == 8 && line.parity != 'N') Refuse(text, "8 data bits allow no parity");
  if (line.dataBits == 4) Refuse(text, "the serial device frames 5 to 8 data bits");

  std::string_view stopBits = count > 3 ? elements[3] : std::string_view{};
  if (stopBits.empty()) {
    // Needs the rate settled above: "COM1:110" gets 2 stop bits, "COM1:300" gets 1.
    line.stopBits = line.rate == 75 || line.rate == 110 ? 2 : 1;
  } else {
    line.stopBits = SmallNumber(stopBits);
    if (line.stopBits != 1 && line.stopBits != 2) {
      Refuse(text, "no stop bits " + std::string(stopBits));
    }
  }

  // The modem-line options: the port waits for none of these lines.
  for (std::size_t i = 4; i < count; ++i) {
    std::string_view option = elements[i];
    if (!SameLetters(option, "CS") && !SameLetters(option, "DS") && !SameLetters(option, "CD")) {
      Refuse(text, "option " + std::string(option) + " is not supported");
    }
  }
  return line;
}

}  // namespace platform
