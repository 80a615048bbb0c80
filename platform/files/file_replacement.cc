// The temporary file, its way to the disk and its rename over the old
// file.
#include "platform/files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/file_descriptor.h"

namespace platform {
namespace {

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

// Writes the temporary file and brings it to the disk: 0 or the errno
// value of the step that failed.
int WriteTemporary(FileDescriptor& file, std::string_view bytes, unsigned mode) {
  if (int error = WriteAll(file.Get(), bytes)) return error;
  if (::fchmod(file.Get(), static_cast<mode_t>(mode)) != 0) return errno;
  if (::fsync(file.Get()) != 0) return errno;
  return file.Close();
}

}  // namespace

int ReplaceFile(const std::string& path, std::string_view bytes, unsigned mode) {
  std::string temporary = TemporaryPattern(path);
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.IsOpen()) return errno;
  int error = WriteTemporary(file, bytes, mode);
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    file.Close();
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself reaches the disk with the directory.
  FileDescriptor directory(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.IsOpen()) ::fsync(directory.Get());
  return 0;
}

}  // namespace platform
