// Finding the awaited text in the received bytes.
#include "link/sender/awaited_text.h"

namespace dor {

bool AwaitedText::Take(std::string_view bytes) {
  if (seen_ || bytes.empty()) return seen_;
  tail_ += bytes;
  if (tail_.find(text_) != std::string::npos) {
    seen_ = true;
    tail_.clear();
    return true;
  }
  // Only a beginning of the text can still be completed by later bytes.
  std::size_t keep = text_.size() - 1;
  if (tail_.size() > keep) tail_.erase(0, tail_.size() - keep);
  return false;
}

}  // namespace dor
