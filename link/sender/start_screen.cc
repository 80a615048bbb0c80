// Drawing the start-up screen and the key-help lines.
#include "link/sender/start_screen.h"

#include <string>

#include "link/common/screen_conventions.h"
#include "link/common/screen_frame.h"

namespace dor {
namespace {

constexpr char kHelpMark = '\x10';

// Rows 4 to 19, columns 9 to 68: the title on row 5, the prompt and its
// messages between the rules on rows 6 and 16, the notice on rows 17 and
// 18.
constexpr ScreenFrame kFrame{9, 58, 4, 16, 19};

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
  DrawScreenFrame(screen, kFrame);

  screen.SetColour(kHighlight);
  Put(screen, 5, 23, "DORVAN COMMUNICATION PROGRAM...");
  Put(screen, 17, 19, "Terminal to the device programmer of KVR PROMs");
  Put(screen, 18, 19, "Line settings come from DORCOMM.DAT (dorsetup)");
  screen.SetColour(kNormal);
}

void RedrawFrameRow(platform::Screen& screen, int row) {
  screen.SetColour(kNormal);
  Put(screen, row, 1, std::string(kFrame.left - 1, ' '));
  screen.Write(FrameInsideRow(kFrame));
  screen.Write(std::string(platform::kScreenColumns - kFrame.left - kFrame.innerWidth - 1, ' '));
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
