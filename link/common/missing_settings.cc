// The missing-settings message path shared by dorlink and dorsetup, and
// the end for the other failures of reading the settings.
#include "link/common/missing_settings.h"

#include "link/common/errors.h"

namespace dor {

void EndForMissingSettings(platform::Screen& screen) {
  screen.Clear();
  screen.Locate(1, 1);
  screen.Write("Can't find 'DORCOMM.DAT' on default drive...");
  screen.LineEnd();
  screen.Beep();
  throw ProgramEnd{1, FatalCause(kErrorFileNotFound,
                                 "can't find DORCOMM.DAT in the current directory")};
}

void EndForSettingsFailure(platform::Screen& screen, const LinkError& error) {
  if (error.number == kErrorFileNotFound) EndForMissingSettings(screen);
  FatalError(screen, error.number, error.detail);
}

}  // namespace dor
