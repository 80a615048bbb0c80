// Drawing the double frame of the link programs' screens.
#include "link/common/screen_frame.h"

#include "platform/terminal/cp437.h"

namespace dor {
namespace {

namespace box = platform::box;

// The row is innerWidth + 2 characters long, so 78 gives 80. A negative width would turn into a
// huge count in the cast.
std::string FrameRow(const ScreenFrame& frame, unsigned char left, unsigned char fill,
                     unsigned char right) {
  std::string row(1, static_cast<char>(left));
  row.append(static_cast<std::size_t>(frame.innerWidth), static_cast<char>(fill));
  row.push_back(static_cast<char>(right));
  return row;
}

void Put(platform::Screen& screen, int row, int column, const std::string& text) {
  screen.Locate(row, column);
  screen.Write(text);
}

}  // namespace

void DrawScreenFrame(platform::Screen& screen, const ScreenFrame& frame) {
  // Built once, since the rules under the title and above the notices are the same.
  const std::string rule = FrameRow(frame, box::kDoubleVerticalSingleRight,
                                    box::kSingleHorizontal, box::kDoubleVerticalSingleLeft);
  const std::string edge(1, static_cast<char>(box::kDoubleVertical));
  Put(screen, frame.top, frame.left,
      FrameRow(frame, box::kDoubleTopLeft, box::kDoubleHorizontal, box::kDoubleTopRight));
  // The title row's edges are written separately, because a full row would blank the title between
  // them.
  Put(screen, frame.top + 1, frame.left, edge);
  // With left 1 and innerWidth 78 the right edge falls in column 80.
  Put(screen, frame.top + 1, frame.left + frame.innerWidth + 1, edge);
  Put(screen, frame.top + 2, frame.left, rule);
  // With top 1 and lowerRule 20 this fills rows 4 to 19; it draws nothing when lowerRule is top +
  // 3 or less.
  for (int row = frame.top + 3; row < frame.lowerRule; ++row) {
    Put(screen, row, frame.left, FrameInsideRow(frame));
  }
  Put(screen, frame.lowerRule, frame.left, rule);
  for (int row = frame.lowerRule + 1; row < frame.bottom; ++row) {
    Put(screen, row, frame.left, FrameInsideRow(frame));
  }
  Put(screen, frame.bottom, frame.left,
      FrameRow(frame, box::kDoubleBottomLeft, box::kDoubleHorizontal, box::kDoubleBottomRight));
}

// As wide as the edges and rules, so writing it at the left column replaces a whole row, both
// edges included.
std::string FrameInsideRow(const ScreenFrame& frame) {
  return FrameRow(frame, box::kDoubleVertical, ' ', box::kDoubleVertical);
}

}  // namespace dor
