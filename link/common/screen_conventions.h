// How both link programs write on the text screen: numbers as the screen
// shows them.
#pragma once

#include <string>

namespace dor {

// A number as the screen shows it: the place of its sign (a blank, or
// "-"), its digits and one trailing blank, as in " 9600 ".
std::string DisplayedNumber(long value);

}  // namespace dor
