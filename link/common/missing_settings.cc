// The missing-settings message path shared by dorlink and dorsetup, and
// the end for the other failures of reading the settings.
#include "link/common/missing_settings.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <string>

#include "link/common/errors.h"
#include "link/common/link_settings.h"

namespace dor {

std::string DefaultSettingsPlace() {
  std::array<char, PATH_MAX> program{};
  // The buffer starts zeroed and one byte is held back because readlink adds no terminating null;
  // the path below is built from the returned length.
  ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size() - 1);
  if (length > 0) {
    std::string path(program.data(), static_cast<std::size_t>(length));
    // Keeps the program's directory with its slash, so /x/bin/dorlink gives /x/bin/ before the
    // relative share path.
    std::string candidate = path.substr(0, path.rfind('/') + 1) + KVR_SHARE_FROM_BIN + "/" +
                            kSettingsFileName;
    // realpath fails when a part of the path is missing, so this also tests existence. It
    // allocates the result, which is copied before being freed.
    if (char* resolved = ::realpath(candidate.c_str(), nullptr)) {
      std::string found = resolved;
      ::free(resolved);
      if (::access(found.c_str(), R_OK) == 0) return found;
    }
  }
  // Reached when the link cannot be read, or the candidate is absent or unreadable.
  return std::string("link/") + kSettingsFileName + " in the source tree";
}

void EndForMissingSettings(platform::Screen& screen) {
  screen.Clear();
  screen.Locate(1, 1);
  screen.Write("Can't find 'DORCOMM.DAT' on default drive...");
  screen.LineEnd();
  screen.Beep();
  throw ProgramEnd{1, FatalCause(kErrorFileNotFound,
                                 "can't find DORCOMM.DAT in the current directory; copy the "
                                 "default one from " + DefaultSettingsPlace())};
}

void EndForSettingsFailure(platform::Screen& screen, const LinkError& error) {
  // This call never returns, so FatalError sees only the other numbers.
  if (error.number == kErrorFileNotFound) EndForMissingSettings(screen);
  FatalError(screen, error.number, error.detail);
}

}  // namespace dor
