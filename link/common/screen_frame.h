// The double frame of both link programs' screens (dorlink's start-up
// screen, dorsetup's form), in the box-drawing codes of code page 437:
// the top edge, a title row, a single rule, the body rows, a single rule
// above the notice rows, and the bottom edge.
#pragma once

#include <string>

#include "platform/terminal/screen.h"

namespace dor {

struct ScreenFrame {
  int left;        // column of the left edge
  int innerWidth;  // columns between the two edges
  int top;         // row of the top edge; the title row lies under it
  int lowerRule;   // row of the rule above the notice rows
  int bottom;      // row of the bottom edge
};

// Draws the frame in the current colour, row by row from the top: the
// edges and rules, the two edges of the title row (its inside is left as
// it is) and the body and notice rows as blanks between their edges.
void DrawScreenFrame(platform::Screen& screen, const ScreenFrame& frame);

// A body or notice row of the frame: code 186, innerWidth blanks, code 186.
std::string FrameInsideRow(const ScreenFrame& frame);

}  // namespace dor
