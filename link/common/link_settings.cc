// Reading DORCOMM.DAT into the settings of either program, and replacing
// it with new settings.
#include "link/common/link_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
  } catch (const platform::FileFailure& failure) {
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
  // Through a symbolic link (settings shared by several directories) the
  // file it names is replaced, and the link stays.
  std::string target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  // A file without any write permission is the user's protection of the
  // settings: it is refused as write-protected, also for the super-user.
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && (old.st_mode & 0222) == 0) {
    throw LinkError{kErrorWriteProtected, path + " is read-only"};
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) throw FileError(errno, path, "written");

  // The new file keeps the old one's permissions. A signal that would end
  // the program meanwhile waits until the new file is in place, so that
  // no temporary file is left behind.
  unsigned mode = exists ? (old.st_mode & 07777) : 0644;
  platform::EndingSignalsHeld held;
  if (int error = platform::ReplaceFile(target, FormatLinkSettings(settings), mode)) {
    throw FileError(error, path, "written");
  }
}

}  // namespace dor
