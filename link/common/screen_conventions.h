// How both link programs write on the text screen: the colour pairs,
// named after what they show, and numbers as the screen shows them.
#pragma once

#include <string>

#include "platform/terminal/screen.h"

namespace dor {

// Light grey on black: normal text, the frames and received characters.
constexpr platform::Colour kNormal{7, 0};
// Bright white on black: titles, notices, the name and answers typed,
// the value being edited.
constexpr platform::Colour kHighlight{15, 0};
// Black on light grey, the reverse bar: the key-help line and the
// transfer's status lines.
constexpr platform::Colour kStatus{0, 15};
// Bright white on black, blinking: the refused combination of dorsetup.
constexpr platform::Colour kWarning{31, 0};
// Light red on black: the colour once a dorsetup question is answered, in
// which the screen is cleared at the end.
constexpr platform::Colour kAnswered{12, 0};

// A number as the screen shows it: the place of its sign (a blank, or
// "-"), its digits and one trailing blank, as in " 9600 ".
std::string DisplayedNumber(long value);

}  // namespace dor
