// Typed file names to host paths.
#include "assembler/frontend/file_names.h"

#include <cctype>

#include "platform/files/host_paths.h"

namespace korvex {

std::string HostPath(std::string_view typed) {
  size_t end = typed.size();
  while (end > 0 && typed[end - 1] == ' ') --end;
  std::string_view name = typed.substr(0, end);
  if (name.size() >= 2 && name[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(name[0]))) {
    name.remove_prefix(2);
  }
  return std::string(name);
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string FindDesignFile(const std::string& path) {
  if (path.empty() || platform::Exists(path)) return path;
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return path;
  // Of several names that differ only in case, the first in byte order
  // wins, so the choice does not depend on the directory's order.
  std::string best;
  for (const std::string& name : platform::DirectoryEntries(dir)) {
    if (!SameIgnoringCase(name, base) || (!best.empty() && name >= best)) continue;
    const std::string candidate = slash == std::string::npos ? name : dir + name;
    if (platform::IsRegularFile(candidate)) best = name;
  }
  if (best.empty()) return path;
  return slash == std::string::npos ? best : dir + best;
}

}  // namespace korvex
