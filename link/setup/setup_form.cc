// Drawing the dorsetup form.
#include "link/setup/setup_form.h"

#include <array>
#include <string_view>

#include "link/common/screen_conventions.h"
#include "link/common/screen_frame.h"

namespace dor {
namespace {

// Rows 2 to 22, columns 12 to 63: the title on row 3, the fields between
// the rules on rows 4 and 19, the notice on rows 20 and 21.
constexpr ScreenFrame kFrame{12, 50, 2, 19, 22};

constexpr std::string_view kTitle = "      SETUP PROGRAM FOR DORVAN COMMUNICATON...";
constexpr std::array<std::string_view, 2> kNotice = {
    "DORSETUP " KVR_TOOLSET_VERSION " - line settings for DORLINK",
    "Copyright (C) 2026 the KVR toolset developers",
};

struct Label {
  int row;
  std::string_view text;
};
constexpr std::array<Label, 4> kLabels = {{
    {7, "Baud rate ..... :"},
    {9, "Parity ........ :"},
    {11, "Data bits ..... :"},
    {13, "Stop bits ..... :"},
}};

}  // namespace

void DrawSetupForm(platform::Screen& screen) {
  screen.SetColour(kNormal);
  DrawScreenFrame(screen, kFrame);

  screen.SetColour(kHighlight);
  screen.Locate(kFrame.top + 1, kFrame.left + 1);
  screen.Write(kTitle);
  for (std::size_t i = 0; i < kNotice.size(); ++i) {
    screen.Locate(20 + static_cast<int>(i), 14);
    screen.Write(kNotice[i]);
  }
  screen.SetColour(kNormal);
  for (const Label& label : kLabels) {
    screen.Locate(label.row, 15);
    screen.Write(label.text);
    screen.LineEnd();
  }
}

}  // namespace dor
