// The fixed ring of received characters.
#include "platform/serial/receive_buffer.h"

namespace platform {

std::size_t FreeSpace(const ReceiveBuffer& buffer) { return kReceiveBufferSize - buffer.count; }

bool PutReceived(ReceiveBuffer& buffer, unsigned char character) {
  if (buffer.count >= kReceiveBufferSize) return false;
  // The slot after the newest character, wrapped at the end: with first 250 and count 10 it is 260
  // % 256 = 4.
  buffer.bytes[(buffer.first + buffer.count) % kReceiveBufferSize] = character;
  ++buffer.count;
  return true;
}

int WaitingCountOf(const ReceiveBuffer& buffer) {
  int count = static_cast<int>(buffer.count);
  // A full ring of 256 is reported as 255.
  return count > kMostWaitingReported ? kMostWaitingReported : count;
}

std::string TakeReceived(ReceiveBuffer& buffer, int count) {
  std::string taken;
  // Must precede the cast below, which would turn a negative count into a huge one.
  if (count <= 0) return taken;
  std::size_t n = static_cast<std::size_t>(count) < buffer.count ? static_cast<std::size_t>(count)
                                                                  : buffer.count;
  taken.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    taken.push_back(static_cast<char>(buffer.bytes[buffer.first]));
    buffer.first = (buffer.first + 1) % kReceiveBufferSize;
  }
  // n is at most the count, so this cannot wrap below zero.
  buffer.count -= n;
  return taken;
}

}  // namespace platform
