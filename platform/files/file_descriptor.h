// FileDescriptor: the one owner of an open descriptor of the host, which
// closes it when it goes; and WriteAll, which hands all of a text to a
// descriptor.
#pragma once

#include <string_view>

namespace platform {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  // Takes over fd; -1 stands for no descriptor.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes the descriptor now: 0, or the errno value of the failed close.
  int Close();

 private:
  int fd_ = -1;
};

// Writes all of bytes to fd, going on after short writes and interrupted
// calls. Returns 0, or the errno value of the write that failed.
int WriteAll(int fd, std::string_view bytes);

}  // namespace platform
