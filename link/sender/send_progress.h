// SendProgress: the progress line of a send from a script, on standard
// error when that is a terminal: the bytes sent of all, the rate and the
// time left, drawn again in place at most ten times a second and erased
// at the end, so that nothing of it stays on the terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace dor {

// The text of the line, as in "dorlink: 1200 of 4800 bytes sent, 120
// bytes/s, 0:30 left"; the rate and the time left are "--" until a
// tenth of a second has passed and something was sent.
std::string ProgressText(std::size_t sent, std::size_t total, double seconds);

class SendProgress {
 public:
  static constexpr std::chrono::milliseconds kRedrawInterval{100};

  // Draws the line for 0 bytes on fd.
  SendProgress(int fd, std::size_t total);
  // Draws the line again when the last drawing is kRedrawInterval old.
  void Sent(std::size_t sent);
  // Erases the line; the cursor stays at its start.
  void Erase();

 private:
  void Draw(std::size_t sent, std::chrono::steady_clock::time_point now);

  int fd_;
  std::size_t total_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_;
  std::size_t width_ = 0;  // the widest line drawn
};

}  // namespace dor
