// Reading the items of DORCOMM.DAT one at a time: blanks, quoted and
// unquoted text, numbers, the comma and line-end separators. The data
// ends where the file's does: at its physical end or its first byte 26.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/input_file.h"

namespace dor {

// An item holds at most this many characters; the characters after them
// begin the next item.
constexpr std::size_t kMaxItemLength = 255;
// Numbers stop growing here, so that no later arithmetic overflows.
constexpr long kMaxItemNumber = 999999999;

// Both throw LinkError: 62 when the data has ended before the item, the
// matching disk error when reading fails.
std::string ReadTextItem(platform::InputFile& file);
long ReadNumberItem(platform::InputFile& file);

}  // namespace dor
