// ReceiveBuffer: the 256 characters received from the line and not yet
// read, oldest first, in a fixed ring.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace platform {

constexpr std::size_t kReceiveBufferSize = 256;
// The waiting count never reports more than this.
constexpr int kMostWaitingReported = 255;

struct ReceiveBuffer {
  std::array<unsigned char, kReceiveBufferSize> bytes{};
  std::size_t first = 0;  // index of the oldest character
  std::size_t count = 0;
};

std::size_t FreeSpace(const ReceiveBuffer& buffer);
// Appends one character; false (and the character is not kept) when the
// buffer is full.
bool PutReceived(ReceiveBuffer& buffer, unsigned char character);
// The count as the waiting count reports it: at most 255.
int WaitingCountOf(const ReceiveBuffer& buffer);
// Takes up to count oldest characters.
std::string TakeReceived(ReceiveBuffer& buffer, int count);

}  // namespace platform
