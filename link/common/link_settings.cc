// Reading DORCOMM.DAT into the settings of either program, and replacing
// it with new settings.
#include "link/common/link_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "link/common/errors.h"
#include "link/common/settings_items.h"
#include "platform/terminal/terminal_restore.h"

namespace dor {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

LinkError FileError(int errnoValue, const std::string& path, const char* doing) {
  return LinkError{ErrorNumberForErrno(errnoValue),
                   path + " could not be " + doing + ": " + std::strerror(errnoValue)};
}

OpenFile OpenSettings(const std::string& path) {
  OpenFile file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    int saved = errno;
    if (saved == ENOENT) {
      return OpenFile();
    }
    throw FileError(saved, path, "opened");
  }
  return file;
}

[[noreturn]] void Missing(const std::string& path) {
  throw LinkError{kErrorFileNotFound, "can't find " + path + " in the current directory"};
}

std::string DirectoryOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes all of bytes, going on after short writes.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

LinkSettingsText ReadLinkSettingsText(const std::string& path) {
  OpenFile file = OpenSettings(path);
  if (!file) Missing(path);
  ItemSource source{file.get()};
  LinkSettingsText settings;
  settings.baudRate = ReadTextItem(source);
  settings.parity = ReadTextItem(source);
  settings.dataBits = ReadTextItem(source);
  settings.stopBits = ReadTextItem(source);
  return settings;
}

LinkSettings ReadLinkSettings(const std::string& path) {
  OpenFile file = OpenSettings(path);
  if (!file) Missing(path);
  ItemSource source{file.get()};
  LinkSettings settings;
  settings.baudRate = ReadNumberItem(source);
  settings.parity = ReadTextItem(source);
  settings.dataBits = ReadNumberItem(source);
  settings.stopBits = ReadNumberItem(source);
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
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && (old.st_mode & 0222) == 0) {
    throw LinkError{kErrorWriteProtected, path + " is read-only"};
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) throw FileError(errno, path, "written");

  // The new contents go to a temporary file beside the old one, reach the
  // disk, and only then take the old file's place, so that a failure at
  // any step leaves the old settings as they were. A signal that would end
  // the program meanwhile waits until the new file is in place, so that
  // no temporary file is left behind.
  platform::EndingSignalsHeld held;
  std::string temporary = DirectoryOf(path) + "/.DORCOMM.XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw FileError(errno, path, "written");
  mode_t mode = exists ? (old.st_mode & 07777) : 0644;
  std::string bytes = FormatLinkSettings(settings);
  bool written = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    saved = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    throw FileError(saved, path, "written");
  }
  // The rename itself reaches the disk with the directory.
  int directory = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

}  // namespace dor
