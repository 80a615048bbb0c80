// Reading the items of DORCOMM.DAT one at a time: blanks, quoted and
// unquoted text, numbers, the comma and line-end separators, and the end
// of the data at the physical end or the first byte 26.
#pragma once

#include <cstdio>
#include <string>

namespace dor {

// An item holds at most this many characters; the characters after them
// begin the next item.
constexpr std::size_t kMaxItemLength = 255;
// Numbers stop growing here, so that no later arithmetic overflows.
constexpr long kMaxItemNumber = 999999999;

// The file being read, with the one byte of look-ahead the rules need.
struct ItemSource {
  std::FILE* file = nullptr;
  bool ended = false;  // physical end or byte 26 seen
};

// Both throw LinkError: 62 when the data has ended before the item, the
// matching disk error when reading fails.
std::string ReadTextItem(ItemSource& source);
long ReadNumberItem(ItemSource& source);

}  // namespace dor
