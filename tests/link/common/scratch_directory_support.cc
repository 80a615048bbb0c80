// The scratch directory of the link tests.
#include "tests/link/common/scratch_directory_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace dortest {

ScratchDirectory::ScratchDirectory() {
  // mkdtemp replaces the six X characters in place, so it needs this writable string and not a
  // temporary. Afterwards the string holds the real path.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "linktest-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // A test may have taken away write permission, which would stop the removal. Errors go to the
  // error code, since a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Listing() const {
  // The directory is read in no fixed order, so the set sorts the names. Each ends in a line feed,
  // and an empty directory gives "".
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.insert(entry.path().filename().string());
  }
  std::string listing;
  for (const auto& name : names) listing += name + "\n";
  return listing;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, because the stream stays in its failed state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace dortest
