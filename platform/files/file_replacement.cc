// The way from a name to the file that it stands for, the temporary file,
// its way to the disk and its rename over the old file.
#include "platform/files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/file_descriptor.h"
#include "platform/files/host_paths.h"

namespace platform {
namespace {

// Links followed from one name before the chain counts as endless, as
// the host counts them.
constexpr int kLinksFollowed = 40;

std::string DirectoryOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The name of the temporary file beside path: a dot, the file's own name
// and six characters that mkostemp fills in.
std::string TemporaryPattern(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return DirectoryOf(path) + "/." + path.substr(slash == std::string::npos ? 0 : slash + 1) +
         ".XXXXXX";
}

// The name that is no symbolic link at the end of the links from path;
// path itself when it is none. A link's text names a file relative to
// the link's own directory unless it begins with '/'. Returns 0 or the
// errno value that stopped the way.
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int followed = 0;; ++followed) {
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return 0;
    if (followed == kLinksFollowed) return ELOOP;
    std::string named(4096, '\0');
    const ssize_t n = ::readlink(target.c_str(), named.data(), named.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= named.size()) return ENAMETOOLONG;
    named.resize(static_cast<std::size_t>(n));
    const std::string::size_type slash = target.rfind('/');
    target = named[0] == '/' || slash == std::string::npos ? named
                                                           : target.substr(0, slash + 1) + named;
  }
}

// Writes bytes into the device, pipe or socket at path.
int WriteInto(const std::string& path, std::string_view bytes) {
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (!file.IsOpen()) return errno;
  if (const int error = WriteAll(file.Get(), bytes)) return error;
  return file.Close();
}

// Writes the temporary file and brings it to the disk: 0 or the errno
// value of the step that failed.
int WriteTemporary(FileDescriptor& file, std::string_view bytes, unsigned mode) {
  if (int error = WriteAll(file.Get(), bytes)) return error;
  if (::fchmod(file.Get(), static_cast<mode_t>(mode)) != 0) return errno;
  if (::fsync(file.Get()) != 0) return errno;
  return file.Close();
}

// Replaces or creates the file at target, which is no link, with bytes
// and the permission bits mode.
int ReplaceWhole(const std::string& target, std::string_view bytes, unsigned mode) {
  std::string temporary = TemporaryPattern(target);
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.IsOpen()) return errno;
  int error = WriteTemporary(file, bytes, mode);
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    file.Close();
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself reaches the disk with the directory.
  FileDescriptor directory(
      ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.IsOpen()) ::fsync(directory.Get());
  return 0;
}

}  // namespace

int ReplaceFile(const std::string& path, std::string_view bytes, unsigned newFileMode) {
  if (path.empty()) return ENOENT;
  if (!NamesAFile(path)) return EINVAL;
  struct stat status {};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if ((exists && S_ISDIR(status.st_mode)) || path.back() == '/') return EISDIR;
  if (exists && !S_ISREG(status.st_mode)) return WriteInto(path, bytes);
  std::string target;
  if (const int error = FollowLinks(path, target)) return error;
  return ReplaceWhole(target, bytes, exists ? status.st_mode & 07777 : newFileMode);
}

unsigned LessCreationMask(unsigned bits) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return bits & ~static_cast<unsigned>(mask);
}

}  // namespace platform
