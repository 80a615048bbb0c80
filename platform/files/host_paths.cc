// Paths asked about: names, existence, kinds and directory entries.
#include "platform/files/host_paths.h"

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

// Answers questions about paths through stat and readdir. The lookups pass their path through
// NamesAFile first, because c_str() would hand the host only the part before a NUL byte.
bool NamesAFile(const std::string& path) { return path.find('\0') == std::string::npos; }

bool Exists(const std::string& path) {
  struct stat status {};
  return NamesAFile(path) && ::stat(path.c_str(), &status) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return NamesAFile(path) && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  if (!NamesAFile(directory)) return names;
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    // The name is copied at once, because the next readdir or closedir may invalidate the entry.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

}  // namespace platform
