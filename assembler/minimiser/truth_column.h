// One output of a device image as a function of its inputs: bit a is the
// output's level at address a (up to 4096 addresses, 12 inputs).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace korvex::readback {

constexpr int kMaxInputs = 12;
constexpr int kColumnWords = (1 << kMaxInputs) / 64;

struct TruthColumn {
  int inputs = 0;
  std::array<uint64_t, kColumnWords> words{};  // bits beyond 2^inputs are 0

  int AddressCount() const { return 1 << inputs; }
  bool At(int address) const { return (words[address / 64] >> (address % 64)) & 1; }
  void Set(int address) { words[address / 64] |= uint64_t{1} << (address % 64); }
  bool operator==(const TruthColumn& other) const {
    return inputs == other.inputs && words == other.words;
  }
};

// Output bit `bit` of every address of the image.
TruthColumn OutputColumn(const std::vector<uint8_t>& image, int inputs, int bit);

// The column with every level inverted (within 2^inputs addresses).
TruthColumn Complement(const TruthColumn& column);

// How many addresses are 'H'.
int HighCount(const TruthColumn& column);

}  // namespace korvex::readback
