// Received characters on the screen: the line feeds taken out, then the
// screen rules for carriage return, tab, bell, form feed and the cursor
// codes 28 and 29; every other code shows as its code page 437 character.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/screen.h"

namespace dor {

// Removes every line feed; all other characters stay in order.
void RemoveLineFeeds(std::string& chunk);

// Writes chunk at the cursor in normal colour: 13 goes to column 1 of the
// next row, 9 writes blanks up to the next column 8k + 1, 7 beeps, 12
// clears the whole screen, 28 and 29 move one column right and left.
void ShowReceived(platform::Screen& screen, std::string_view chunk);

}  // namespace dor
