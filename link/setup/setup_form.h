// The framed form of dorsetup: frame, title, notice lines and the four
// field labels, and the way numbers are shown in it.
#pragma once

#include <string>

#include "platform/terminal/screen.h"

namespace dor {

// Draws the frame (rows 2 to 22, columns 12 to 63), the title, the two
// notice lines and the labels of the four fields. Leaves the colour
// normal and the cursor at row 14, column 1, after the last label.
void DrawSetupForm(platform::Screen& screen);

// A number as the screen shows it: the place of its sign (a blank, or
// "-"), its digits and one trailing blank.
std::string DisplayedNumber(long value);

}  // namespace dor
