// Drawing the dorsetup form.
#include "link/setup/setup_form.h"

#include <array>
#include <string>
#include <string_view>

#include "link/common/screen_conventions.h"

namespace dor {
namespace {

constexpr int kLeft = 12;
constexpr int kInnerWidth = 50;

constexpr char kDoubleTopLeft = static_cast<char>(201);
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDoubleTopRight = static_cast<char>(187);
constexpr char kDoubleVertical = static_cast<char>(186);
constexpr char kTeeLeft = static_cast<char>(199);
constexpr char kSingleHorizontal = static_cast<char>(196);
constexpr char kTeeRight = static_cast<char>(182);
constexpr char kDoubleBottomLeft = static_cast<char>(200);
constexpr char kDoubleBottomRight = static_cast<char>(188);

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

void FrameLine(platform::Screen& screen, int row, char left, char fill, char right) {
  screen.Locate(row, kLeft);
  std::string line(1, left);
  line.append(kInnerWidth, fill);
  line.push_back(right);
  screen.Write(line);
}

}  // namespace

void DrawSetupForm(platform::Screen& screen) {
  screen.SetColour(kNormal);
  FrameLine(screen, 2, kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight);
  screen.Locate(3, kLeft);
  screen.Write(std::string(1, kDoubleVertical));
  screen.Locate(3, kLeft + kInnerWidth + 1);
  screen.Write(std::string(1, kDoubleVertical));
  FrameLine(screen, 4, kTeeLeft, kSingleHorizontal, kTeeRight);
  for (int row = 5; row <= 18; ++row) FrameLine(screen, row, kDoubleVertical, ' ', kDoubleVertical);
  FrameLine(screen, 19, kTeeLeft, kSingleHorizontal, kTeeRight);
  for (int row = 20; row <= 21; ++row) FrameLine(screen, row, kDoubleVertical, ' ', kDoubleVertical);
  FrameLine(screen, 22, kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight);

  screen.SetColour(kHighlight);
  screen.Locate(3, kLeft + 1);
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
