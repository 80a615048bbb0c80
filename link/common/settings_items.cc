// The item reader of the settings file.
//
// A carriage return ends an item and the line, with a line feed right
// after it; a lone line feed ends an item too, so that a settings file
// edited with a tool that ends lines with line feeds alone still reads.
#include "link/common/settings_items.h"

#include <cstring>

#include "link/common/errors.h"
#include "link/common/link_settings.h"

namespace dor {
namespace {

using platform::InputFile;
using platform::kEndOfData;

// The next byte without taking it; kEndOfData once the data has ended.
int Peek(InputFile& file) {
  try {
    return file.Peek();
  } catch (const platform::IoFailure& failure) {
    throw LinkError{ErrorNumberForErrno(failure.error),
                    std::string(kSettingsFileName) + " could not be read: " +
                        std::strerror(failure.error)};
  }
}

void Take(InputFile& file) { file.Next(); }

void SkipBlanks(InputFile& file) {
  while (Peek(file) == ' ') Take(file);
}

// Takes a line end (CR, CR LF or LF) when one follows.
bool TakeLineEnd(InputFile& file) {
  int c = Peek(file);
  if (c == '\n') {
    Take(file);
    return true;
  }
  if (c != '\r') return false;
  Take(file);
  if (Peek(file) == '\n') Take(file);
  return true;
}

// Takes the comma or line end that closes an item, when one follows.
void TakeSeparator(InputFile& file) {
  if (Peek(file) == ',') {
    Take(file);
    return;
  }
  TakeLineEnd(file);
}

void StartItem(InputFile& file) {
  SkipBlanks(file);
  if (Peek(file) == kEndOfData) {
    throw LinkError{kErrorInputPastEnd,
                    std::string(kSettingsFileName) + " holds fewer than four values"};
  }
}

}  // namespace

std::string ReadTextItem(platform::InputFile& file) {
  StartItem(file);
  std::string value;
  if (Peek(file) == '"') {
    Take(file);
    for (int c = Peek(file); c != kEndOfData && c != '"'; c = Peek(file)) {
      // A full item ends here; the rest of the quoted text begins the next.
      if (value.size() == kMaxItemLength) return value;
      value.push_back(static_cast<char>(c));
      Take(file);
    }
    if (Peek(file) == '"') Take(file);
    SkipBlanks(file);
    TakeSeparator(file);
    return value;
  }
  for (int c = Peek(file); c != kEndOfData && c != ',' && c != '\r' && c != '\n';
       c = Peek(file)) {
    if (value.size() == kMaxItemLength) break;
    value.push_back(static_cast<char>(c));
    Take(file);
  }
  TakeSeparator(file);
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

long ReadNumberItem(platform::InputFile& file) {
  StartItem(file);
  long value = 0;
  bool inDigits = true;
  std::size_t length = 0;
  for (int c = Peek(file); c != kEndOfData && c != ' ' && c != ',' && c != '\r' && c != '\n';
       c = Peek(file)) {
    if (length == kMaxItemLength) break;
    if (inDigits && c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > kMaxItemNumber) value = kMaxItemNumber;
    } else {
      inDigits = false;
    }
    ++length;
    Take(file);
  }
  SkipBlanks(file);
  TakeSeparator(file);
  return value;
}

}  // namespace dor
