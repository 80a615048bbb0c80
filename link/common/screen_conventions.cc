// Numbers as the screen shows them.
#include "link/common/screen_conventions.h"

namespace dor {

std::string DisplayedNumber(long value) {
  // The magnitude in unsigned arithmetic, so that the most negative value
  // has one too.
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                      : static_cast<unsigned long>(value);
  std::string shown = value < 0 ? "-" : " ";
  shown += std::to_string(magnitude);
  shown += ' ';
  return shown;
}

}  // namespace dor
