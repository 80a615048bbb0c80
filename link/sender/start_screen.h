// The start-up screen of the link program (frame, title, notice, the file
// prompt's texts) and the two forms of the key-help line on row 25.
#pragma once

#include "platform/terminal/screen.h"

namespace dor {

// The frame from row 4 to row 19, columns 9 to 68, with the title and the
// two notice lines.
void DrawStartScreen(platform::Screen& screen);

// Row of the frame's interior (7 to 15 or 17 to 18) drawn again: code
// 186, 58 blanks, code 186, and blanks outside the frame. Takes away what
// an earlier prompt or message left there.
void RedrawFrameRow(platform::Screen& screen, int row);

// Row 25 with F1 and F10: code 16, then the help text in black on grey.
void ShowFullKeyHelp(platform::Screen& screen);
// Row 25 with F10 only.
void ShowExitOnlyKeyHelp(platform::Screen& screen);

}  // namespace dor
