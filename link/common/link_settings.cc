// Reading DORCOMM.DAT into the settings of either program, and replacing
// it with new settings.
#include "link/common/link_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "link/common/errors.h"
#include "link/common/settings_items.h"
#include "platform/files/file_replacement.h"
#include "platform/files/input_file.h"
#include "platform/terminal/terminal_restore.h"

namespace dor {
namespace {

LinkError FileError(int errnoValue, const std::string& path, const char* doing) {
  return LinkError{ErrorNumberForErrno(errnoValue),
                   path + " could not be " + doing + ": " + std::strerror(errnoValue)};
}

platform::InputFile OpenSettings(const std::string& path) {
  try {
    return platform::InputFile(path);
  } catch (const platform::IoFailure& failure) {
    if (failure.error == ENOENT) {
      throw LinkError{kErrorFileNotFound, "can't find " + path + " in the current directory"};
    }
    throw FileError(failure.error, path, "opened");
  }
}

}  // namespace

LinkSettingsText ReadLinkSettingsText(const std::string& path) {
  platform::InputFile file = OpenSettings(path);
  LinkSettingsText settings;
  settings.baudRate = ReadTextItem(file);
  settings.parity = ReadTextItem(file);
  settings.dataBits = ReadTextItem(file);
  settings.stopBits = ReadTextItem(file);
  return settings;
}

LinkSettings ReadLinkSettings(const std::string& path) {
  platform::InputFile file = OpenSettings(path);
  LinkSettings settings;
  settings.baudRate = ReadNumberItem(file);
  settings.parity = ReadTextItem(file);
  settings.dataBits = ReadNumberItem(file);
  settings.stopBits = ReadNumberItem(file);
  return settings;
}

std::string FormatLinkSettings(const LinkSettings& settings) {
  std::string bytes = std::to_string(settings.baudRate);
  bytes += ",\"";
  bytes += settings.parity;
  bytes += "\",";
  bytes += std::to_string(settings.dataBits);
  bytes += ',';
  bytes += std::to_string(settings.stopBits);
  bytes += "\r\n\x1a";
  return bytes;
}

void WriteLinkSettings(const LinkSettings& settings, const std::string& path) {
  // A file without any write permission is the user's protection of the
  // settings: it is refused as write-protected, also for the super-user.
  // Through a symbolic link (settings shared by several directories) it
  // is the file the link names that is asked about and replaced; the link
  // stays.
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && (old.st_mode & 0222) == 0) {
    throw LinkError{kErrorWriteProtected, path + " is read-only"};
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) throw FileError(errno, path, "written");

  // The new file keeps the old one's permissions; one that is not there
  // (any more) is made readable by all and writable by its owner. A
  // signal that would end the program meanwhile waits until the new file
  // is in place, so that no temporary file is left behind.
  platform::EndingSignalsHeld held;
  if (int error = platform::ReplaceFile(path, FormatLinkSettings(settings), 0644)) {
    throw FileError(error, path, "written");
  }
}

}  // namespace dor
