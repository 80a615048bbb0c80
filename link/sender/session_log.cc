// Appending received bytes to the session's log file.
#include "link/sender/session_log.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace dor {

// Keeps a copy of what the port delivers: LoggedPort::Read passes each piece it takes to Record,
// which appends it to the file until a write fails.
SessionLog::SessionLog(const std::string& path)
    : path_(path),
      file_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666)) {
  if (!file_.IsOpen()) {
    // Saved first, because building the message may itself change errno.
    int error = errno;
    throw LogRefused{"cannot open the log " + path + ": " + std::strerror(error)};
  }
}

void SessionLog::Record(std::string_view bytes) {
  if (!failure_.empty() || bytes.empty()) return;
  if (int error = platform::WriteAll(file_.Get(), bytes)) {
    failure_ = "the log " + path_ + " could not be written: " + std::strerror(error);
  }
}

std::string LoggedPort::Read(int count) {
  std::string taken = port_.Read(count);
  // Logged before the caller gets the bytes.
  log_.Record(taken);
  return taken;
}

}  // namespace dor
