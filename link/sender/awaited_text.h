// AwaitedText: the text that a send waits for from the programmer
// (--expect), looked for in the received bytes as they come, piece by
// piece: also where it begins in one piece and ends in a later one.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace dor {

class AwaitedText {
 public:
  // text is not empty.
  explicit AwaitedText(std::string text) : text_(std::move(text)) {}

  // Takes the next received bytes; true once the text has been seen.
  bool Take(std::string_view bytes);
  bool Seen() const { return seen_; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::string tail_;  // the last bytes taken, fewer than the text holds
  bool seen_ = false;
};

}  // namespace dor
