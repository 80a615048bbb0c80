// Drawing and erasing the progress line of a send.
#include "link/sender/send_progress.h"

#include <cstdio>

#include "platform/files/file_descriptor.h"

namespace dor {

std::string ProgressText(std::size_t sent, std::size_t total, double seconds) {
  std::string text =
      "dorlink: " + std::to_string(sent) + " of " + std::to_string(total) + " bytes sent, ";
  // With nothing sent the rate would be 0 and the time left a division by it.
  if (seconds < 0.1 || sent == 0) return text + "-- bytes/s, -- left";
  double rate = static_cast<double>(sent) / seconds;
  // The file is counted before the send, so it may have grown since; the test keeps the unsigned
  // total - sent from wrapping. 1200 of 4800 bytes in 10 seconds give 120 bytes/s, and 3600 / 120
  // shows as 0:30.
  long long left = sent >= total ? 0
                                 : static_cast<long long>(static_cast<double>(total - sent) / rate + 0.5);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.0f bytes/s, %lld:%02lld left", rate, left / 60, left % 60);
  return text + shown;
}

SendProgress::SendProgress(int fd, std::size_t total)
    : fd_(fd), total_(total), start_(std::chrono::steady_clock::now()) {
  // Also sets drawn_, which Sent compares with.
  Draw(0, start_);
}

void SendProgress::Sent(std::size_t sent) {
  auto now = std::chrono::steady_clock::now();
  // A skipped count is not kept; the next call brings a newer total.
  if (now - drawn_ >= kRedrawInterval) Draw(sent, now);
}

void SendProgress::Draw(std::size_t sent, std::chrono::steady_clock::time_point now) {
  drawn_ = now;
  std::string text = ProgressText(sent, total_, std::chrono::duration<double>(now - start_).count());
  // Blanks over what a longer line left.
  if (width_ > text.size()) {
    text.append(width_ - text.size(), ' ');
  } else {
    width_ = text.size();
  }
  platform::WriteAll(fd_, "\r" + text);
}

void SendProgress::Erase() {
  // Zero after an erase, so a second call writes nothing.
  if (width_ == 0) return;
  platform::WriteAll(fd_, "\r" + std::string(width_, ' ') + "\r");
  width_ = 0;
}

}  // namespace dor
