// The screen without a terminal: its only wait.
#include "platform/terminal/no_screen.h"

#include <poll.h>

namespace platform {

bool NoScreen::WaitForKeyboard(int milliseconds) {
  if (milliseconds > 0) ::poll(nullptr, 0, milliseconds);
  return false;
}

}  // namespace platform
