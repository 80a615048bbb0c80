// The benchmark images.
#include "bench/readback_images.h"

#include <bitset>
#include <functional>
#include <random>
#include <utility>

namespace korvex::bench {
namespace {


constexpr PartType kLargest{12, 8, 'P'};

BenchImage Image(const std::string& name, const std::function<int(int)>& word,
                 PartType part = kLargest) {
  BenchImage image{name, part, std::vector<uint8_t>(part.AddressCount())};
  for (int a = 0; a < part.AddressCount(); ++a) {
    image.image[a] = static_cast<uint8_t>(word(a) & part.OutputMask());
  }
  return image;
}

int Bits(int a, int from, int count) { return (a >> from) & ((1 << count) - 1); }

// Segments a to g of a BCD digit (bit 0 = a); codes 10 to 15 are dark.
int SevenSegments(int digit) {
  static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  return digit < 10 ? kSegments[digit] : 0;
}

int Gray(int n) { return n ^ (n >> 1); }
int FromGray(int g) {
  int n = 0;
  for (; g; g >>= 1) n ^= g;
  return n;
}

}  // namespace

std::vector<BenchImage> ReadbackBenchImages() {
  std::vector<BenchImage> images;
  // A 3-to-8 decoder, enabled when inputs 4 to 6 read H L H; inputs 7 to
  // 12 are not used.
  images.push_back(Image("decoder", [](int a) { return Bits(a, 3, 3) == 5 ? 1 << Bits(a, 0, 3) : 0; }));
  // Two decoders of 3 inputs each, sharing an enable.
  images.push_back(Image("dual_decoder", [](int a) {
    if (!Bits(a, 11, 1)) return 0;
    return (1 << Bits(a, 0, 2)) | (16 << Bits(a, 4, 2));
  }));
  // A BCD digit to 7 segments, blanked by input 5; output 8 marks a code
  // that is no digit.
  images.push_back(Image("seven_segment", [](int a) {
    const int digit = Bits(a, 0, 4);
    return (Bits(a, 4, 1) ? 0 : SevenSegments(digit)) | (digit > 9 ? 0x80 : 0);
  }));
  // Two BCD digits to binary (0 to 99), output 8 marks an invalid digit.
  images.push_back(Image("bcd_to_binary", [](int a) {
    const int units = Bits(a, 0, 4), tens = Bits(a, 4, 4);
    return units > 9 || tens > 9 ? 0x80 : tens * 10 + units;
  }));
  // Binary 0 to 99 to two BCD digits; larger values give FF.
  images.push_back(Image("binary_to_bcd", [](int a) {
    const int value = Bits(a, 0, 7);
    return value > 99 ? 0xFF : (value / 10) << 4 | value % 10;
  }));
  // Two 6-bit numbers added: a 7-bit sum.
  images.push_back(Image("adder_6_6", [](int a) { return Bits(a, 0, 6) + Bits(a, 6, 6); }));
  // Two 5-bit numbers and a carry in added, output 7 the carry out of the
  // low 3 bits, output 8 zero flag.
  images.push_back(Image("adder_5_5_carry", [](int a) {
    const int sum = Bits(a, 0, 5) + Bits(a, 5, 5) + Bits(a, 10, 1);
    const int halfCarry = (Bits(a, 0, 3) + Bits(a, 5, 3) + Bits(a, 10, 1)) >> 3;
    return sum | halfCarry << 6 | (sum == 0) << 7;
  }));
  // Two 6-bit numbers multiplied: the low and the high 8 bits of the 12.
  images.push_back(Image("multiplier_low", [](int a) { return Bits(a, 0, 6) * Bits(a, 6, 6); }));
  images.push_back(Image("multiplier_high", [](int a) { return (Bits(a, 0, 6) * Bits(a, 6, 6)) >> 4; }));
  // Two 4-bit numbers multiplied: the 8-bit product.
  images.push_back(Image("multiplier_4_4", [](int a) { return Bits(a, 0, 4) * Bits(a, 4, 4); }));
  // Two 6-bit numbers compared: EQ GT LT GE LE NE.
  images.push_back(Image("comparator", [](int a) {
    const int x = Bits(a, 0, 6), y = Bits(a, 6, 6);
    return (x == y) | (x > y) << 1 | (x < y) << 2 | (x >= y) << 3 | (x <= y) << 4 | (x != y) << 5;
  }));
  // Output k the parity of inputs 1 to 13 - k.
  images.push_back(Image("parity", [](int a) {
    int word = 0;
    for (int k = 0; k < 8; ++k) word |= (std::bitset<12>(Bits(a, 0, 12 - k)).count() % 2) << k;
    return word;
  }));
  // An 8-bit counter's next state: input 9 counts, input 10 down, input
  // 11 clears, input 12 counts in Gray code.
  images.push_back(Image("counter_next_state", [](int a) {
    const int state = Bits(a, 0, 8);
    if (Bits(a, 10, 1)) return 0;
    if (!Bits(a, 8, 1)) return state;
    const int step = Bits(a, 9, 1) ? -1 : 1;
    if (Bits(a, 11, 1)) return Gray((FromGray(state) + step) & 255);
    return (state + step) & 255;
  }));
  // A 4-bit up/down counter with load: inputs 1-4 state, 5-8 data, 9
  // load, 10 down, 11 enable; outputs 1-4 the next state, 5 the carry.
  images.push_back(Image("counter_load", [](int a) {
    const int state = Bits(a, 0, 4);
    if (Bits(a, 8, 1)) return Bits(a, 4, 4);
    if (!Bits(a, 10, 1)) return state;
    const int next = Bits(a, 9, 1) ? state - 1 : state + 1;
    return (next & 15) | ((next < 0 || next > 15) << 4);
  }));
  // Sparse random: each output 'H' at about 1 address in 100; then
  // denser ones, up to a quarter of the addresses.
  for (const auto& [name, density] : {std::pair<const char*, double>{"sparse_random", 0.01},
                                      {"random_3_percent", 0.03},
                                      {"random_10_percent", 0.1},
                                      {"random_25_percent", 0.25}}) {
    std::mt19937 random(12);
    std::bernoulli_distribution high(density);
    images.push_back(Image(name, [&](int) {
      int word = 0;
      for (int k = 0; k < 8; ++k) word |= high(random) << k;
      return word;
    }));
  }
  // Random images of every part type.
  std::mt19937 random(14);
  for (int inputs : {5, 8, 9, 10, 11, 12}) {
    for (int outputs : {4, 8}) {
      const PartType part{inputs, outputs, 'P'};
      images.push_back(Image("random_" + PartTypeName(part),
                             [&](int) { return static_cast<int>(random() & 0xFF); }, part));
    }
  }
  // Random logic of every part type: each output an OR (or an exclusive
  // OR) of a few random products over about half the inputs.
  std::mt19937 logic(1414);
  for (int inputs : {5, 8, 9, 10, 11, 12}) {
    for (int outputs : {4, 8}) {
      const PartType part{inputs, outputs, 'P'};
      std::vector<uint8_t> words(part.AddressCount(), 0);
      for (int k = 0; k < outputs; ++k) {
        const bool exclusive = logic() % 2;
        const int products = 1 + static_cast<int>(logic() % 6);
        for (int p = 0; p < products; ++p) {
          const int care = static_cast<int>(logic() & logic()) & (part.AddressCount() - 1);
          const int value = static_cast<int>(logic()) & care;
          for (int a = 0; a < part.AddressCount(); ++a) {
            if ((a & care) != value) continue;
            words[a] = static_cast<uint8_t>(exclusive ? words[a] ^ (1 << k) : words[a] | (1 << k));
          }
        }
      }
      images.push_back(Image("logic_" + PartTypeName(part),
                             [&](int a) { return words[a]; }, part));
    }
  }
  return images;
}

}  // namespace korvex::bench
