// The framed form of dorsetup: frame, title, notice lines and the four
// field labels.
#pragma once

#include "platform/terminal/screen.h"

namespace dor {

// Draws the frame (rows 2 to 22, columns 12 to 63), the title, the two
// notice lines and the labels of the four fields. Leaves the colour
// normal and the cursor at row 14, column 1, after the last label.
void DrawSetupForm(platform::Screen& screen);

}  // namespace dor
