// Drawing the start-up screen and the key-help lines.
#include "link/sender/start_screen.h"

#include <string>

#include "link/common/screen_conventions.h"

namespace dor {
namespace {

constexpr char kDoubleTopLeft = '\xC9';
constexpr char kDoubleTopRight = '\xBB';
constexpr char kDoubleBottomLeft = '\xC8';
constexpr char kDoubleBottomRight = '\xBC';
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleVertical = '\xBA';
constexpr char kTeeLeft = '\xC7';
constexpr char kTeeRight = '\xB6';
constexpr char kSingleHorizontal = '\xC4';
constexpr char kHelpMark = '\x10';

constexpr int kFrameLeft = 9;
constexpr int kFrameInner = 58;

std::string FrameLine(char left, char fill, char right) {
  return left + std::string(kFrameInner, fill) + right;
}

void Put(platform::Screen& screen, int row, int column, std::string_view text) {
  screen.Locate(row, column);
  screen.Write(text);
}

void ShowKeyHelp(platform::Screen& screen, std::string_view text) {
  screen.SetColour(kNormal);
  Put(screen, 25, 1, std::string(1, kHelpMark));
  screen.SetColour(kStatus);
  screen.Write(text);
  screen.SetColour(kNormal);
}

}  // namespace

void DrawStartScreen(platform::Screen& screen) {
  screen.SetColour(kNormal);
  Put(screen, 4, kFrameLeft, FrameLine(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight));
  Put(screen, 5, kFrameLeft, std::string(1, kDoubleVertical));
  Put(screen, 5, 68, std::string(1, kDoubleVertical));
  Put(screen, 6, kFrameLeft, FrameLine(kTeeLeft, kSingleHorizontal, kTeeRight));
  for (int row = 7; row <= 15; ++row) {
    Put(screen, row, kFrameLeft, FrameLine(kDoubleVertical, ' ', kDoubleVertical));
  }
  Put(screen, 16, kFrameLeft, FrameLine(kTeeLeft, kSingleHorizontal, kTeeRight));
  for (int row = 17; row <= 18; ++row) {
    Put(screen, row, kFrameLeft, FrameLine(kDoubleVertical, ' ', kDoubleVertical));
  }
  Put(screen, 19, kFrameLeft, FrameLine(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight));

  screen.SetColour(kHighlight);
  Put(screen, 5, 23, "DORVAN COMMUNICATION PROGRAM...");
  Put(screen, 17, 19, "Terminal to the device programmer of KVR PROMs");
  Put(screen, 18, 19, "Line settings come from DORCOMM.DAT (dorsetup)");
  screen.SetColour(kNormal);
}

void RedrawFrameRow(platform::Screen& screen, int row) {
  screen.SetColour(kNormal);
  Put(screen, row, 1, std::string(kFrameLeft - 1, ' '));
  screen.Write(FrameLine(kDoubleVertical, ' ', kDoubleVertical));
  screen.Write(std::string(platform::kScreenColumns - kFrameLeft - kFrameInner - 1, ' '));
}

void ShowFullKeyHelp(platform::Screen& screen) {
  ShowKeyHelp(screen,
              "         Press <F1> to send file ... Press <F10> to exit communication."
              "     ");
}

void ShowExitOnlyKeyHelp(platform::Screen& screen) {
  ShowKeyHelp(screen, std::string(18, ' ') + "... Press <F10> to exit communication ..." +
                          std::string(17, ' '));
}

}  // namespace dor
