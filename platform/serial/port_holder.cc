// Finding the holder of a device in the host's table of locks.
#include "platform/serial/port_holder.h"

#include <sys/sysmacros.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

long LockHolderIn(std::string_view table, dev_t fileSystem, ino_t inode) {
  // Each line: "1: FLOCK  ADVISORY  WRITE 1234 00:1a:3 0 EOF", the device
  // as its major and minor numbers in hexadecimal and the inode in decimal.
  std::array<char, 64> wanted{};
  std::snprintf(wanted.data(), wanted.size(), "%02x:%02x:%lu", major(fileSystem),
                minor(fileSystem), static_cast<unsigned long>(inode));
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::array<std::string, 6> fields;
    for (std::string& field : fields) words >> field;
    if (fields[1] == "->" || fields[5] != wanted.data()) continue;
    long pid = std::strtol(fields[4].c_str(), nullptr, 10);
    if (pid > 0) return pid;
  }
  return 0;
}

std::string HolderOf(dev_t fileSystem, ino_t inode) {
  long pid = LockHolderIn(ReadWhole("/proc/locks"), fileSystem, inode);
  if (pid == 0) return "another program";
  std::string name = ReadWhole("/proc/" + std::to_string(pid) + "/comm");
  while (!name.empty() && name.back() == '\n') name.pop_back();
  std::string holder = "process " + std::to_string(pid);
  if (!name.empty()) holder += " (" + name + ")";
  return holder;
}

}  // namespace platform
