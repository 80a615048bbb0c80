// The item reader of the settings file.
//
// A carriage return ends an item and the line, with a line feed right
// after it; a lone line feed ends an item too, so that a settings file
// edited with a tool that ends lines with line feeds alone still reads.
#include "link/common/settings_items.h"

#include <cerrno>
#include <cstring>

#include "link/common/errors.h"
#include "link/common/link_settings.h"

namespace dor {
namespace {

constexpr int kEndMark = 26;
constexpr int kNoByte = -1;

// The next byte without taking it; kNoByte once the data has ended.
int Peek(ItemSource& source) {
  if (source.ended) return kNoByte;
  int c = std::getc(source.file);
  if (c == EOF) {
    if (std::ferror(source.file)) {
      int saved = errno;
      throw LinkError{ErrorNumberForErrno(saved),
                      std::string(kSettingsFileName) + " could not be read: " +
                          std::strerror(saved)};
    }
    source.ended = true;
    return kNoByte;
  }
  if (c == kEndMark) {
    source.ended = true;
    return kNoByte;
  }
  std::ungetc(c, source.file);
  return c;
}

void Take(ItemSource& source) { std::getc(source.file); }

void SkipBlanks(ItemSource& source) {
  while (Peek(source) == ' ') Take(source);
}

// Takes a line end (CR, CR LF or LF) when one follows.
bool TakeLineEnd(ItemSource& source) {
  int c = Peek(source);
  if (c == '\n') {
    Take(source);
    return true;
  }
  if (c != '\r') return false;
  Take(source);
  if (Peek(source) == '\n') Take(source);
  return true;
}

// Takes the comma or line end that closes an item, when one follows.
void TakeSeparator(ItemSource& source) {
  if (Peek(source) == ',') {
    Take(source);
    return;
  }
  TakeLineEnd(source);
}

void StartItem(ItemSource& source) {
  SkipBlanks(source);
  if (Peek(source) == kNoByte) {
    throw LinkError{kErrorInputPastEnd,
                    std::string(kSettingsFileName) + " holds fewer than four values"};
  }
}

}  // namespace

std::string ReadTextItem(ItemSource& source) {
  StartItem(source);
  std::string value;
  if (Peek(source) == '"') {
    Take(source);
    for (int c = Peek(source); c != kNoByte && c != '"'; c = Peek(source)) {
      // A full item ends here; the rest of the quoted text begins the next.
      if (value.size() == kMaxItemLength) return value;
      value.push_back(static_cast<char>(c));
      Take(source);
    }
    if (Peek(source) == '"') Take(source);
    SkipBlanks(source);
    TakeSeparator(source);
    return value;
  }
  for (int c = Peek(source); c != kNoByte && c != ',' && c != '\r' && c != '\n';
       c = Peek(source)) {
    if (value.size() == kMaxItemLength) break;
    value.push_back(static_cast<char>(c));
    Take(source);
  }
  TakeSeparator(source);
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

long ReadNumberItem(ItemSource& source) {
  StartItem(source);
  long value = 0;
  bool inDigits = true;
  std::size_t length = 0;
  for (int c = Peek(source); c != kNoByte && c != ' ' && c != ',' && c != '\r' && c != '\n';
       c = Peek(source)) {
    if (length == kMaxItemLength) break;
    if (inDigits && c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > kMaxItemNumber) value = kMaxItemNumber;
    } else {
      inDigits = false;
    }
    ++length;
    Take(source);
  }
  SkipBlanks(source);
  TakeSeparator(source);
  return value;
}

}  // namespace dor
