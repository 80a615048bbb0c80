// NoScreen: the screen of a run without a terminal, as the link program
// has when it sends a file from a script: nothing written is shown, and
// no key is ever typed.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/screen.h"

namespace platform {

class NoScreen : public Screen {
 public:
  void Clear() override {}
  void SetColour(Colour) override {}
  void Locate(int, int) override {}
  void Write(std::string_view) override {}
  void LineEnd() override {}
  int CursorRow() const override { return 1; }
  int CursorColumn() const override { return 1; }
  void ShowCursor(bool) override {}
  void Beep() override {}
  Key PollKey() override { return Key{}; }
  // No key ever comes: these two return at once with nothing.
  Key WaitKey() override { return Key{}; }
  std::string ReadLine() override { return {}; }
  // Waits the milliseconds (none for -1: no key would end the wait).
  bool WaitForKeyboard(int milliseconds) override;
};

}  // namespace platform
