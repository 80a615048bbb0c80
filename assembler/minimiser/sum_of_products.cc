// Prime implicants and their cover.
#include "assembler/minimiser/sum_of_products.h"

#include <array>
#include <bitset>

#include "assembler/minimiser/set_cover.h"

namespace korvex::readback {
namespace {

// A cube is numbered by its inputs as base-3 digits, input 1 least
// significant: 0 the input is 'L', 1 it is 'H', 2 it is free.
struct CubeDigits {
  std::array<uint8_t, kMaxInputs> digit{};
  int inputs = 0;

  // The next cube's digits; returns the cube's care and value.
  void Advance() {
    for (int i = 0; i < inputs; ++i) {
      if (++digit[i] < 3) return;
      digit[i] = 0;
    }
  }
};

int Power3(int n) {
  int p = 1;
  while (n-- > 0) p *= 3;
  return p;
}

}  // namespace

std::vector<Cube> PrimeImplicants(const TruthColumn& column) {
  const int n = column.inputs;
  const int cubes = Power3(n);
  std::array<int, kMaxInputs + 1> weight{};
  for (int i = 0; i <= n; ++i) weight[i] = Power3(i);

  // implicant[c]: every address of cube c is 'H'. A cube with a free
  // input is an implicant when both cubes with that input fixed are,
  // and both are numbered lower.
  std::vector<uint8_t> implicant(cubes, 0);
  CubeDigits digits;
  digits.inputs = n;
  for (int c = 0; c < cubes; ++c, digits.Advance()) {
    int freeInput = -1;
    int address = 0;
    for (int i = 0; i < n; ++i) {
      if (digits.digit[i] == 2) {
        freeInput = i;
        break;
      }
      address |= digits.digit[i] << i;
    }
    if (freeInput < 0) {
      implicant[c] = column.At(address);
    } else {
      implicant[c] = implicant[c - 2 * weight[freeInput]] && implicant[c - weight[freeInput]];
    }
  }

  std::vector<Cube> primes;
  digits = CubeDigits{};
  digits.inputs = n;
  for (int c = 0; c < cubes; ++c, digits.Advance()) {
    if (!implicant[c]) continue;
    Cube cube;
    bool prime = true;
    for (int i = 0; i < n && prime; ++i) {
      const int d = digits.digit[i];
      if (d == 2) continue;
      cube.care |= static_cast<uint16_t>(1u << i);
      cube.value |= static_cast<uint16_t>(d << i);
      prime = !implicant[c + (2 - d) * weight[i]];
    }
    if (prime) primes.push_back(cube);
  }
  return primes;
}

std::vector<Cube> MinimalCover(const TruthColumn& column) {
  const std::vector<Cube> primes = PrimeImplicants(column);
  const int n = column.inputs;
  const uint16_t all = static_cast<uint16_t>((1u << n) - 1);

  std::vector<int> row(column.AddressCount(), -1);
  CoverProblem problem;
  for (int address = 0; address < column.AddressCount(); ++address) {
    if (column.At(address)) row[address] = problem.rows++;
  }
  for (const Cube& prime : primes) {
    std::vector<int> rows;
    const uint16_t free = static_cast<uint16_t>(all & ~prime.care);
    // Every address of the cube: the value with each subset of the free
    // inputs set.
    for (uint16_t s = free;; s = static_cast<uint16_t>((s - 1) & free)) {
      rows.push_back(row[prime.value | s]);
      if (s == 0) break;
    }
    const int literals = static_cast<int>(std::bitset<16>(prime.care).count());
    const int complemented = static_cast<int>(std::bitset<16>(prime.care & ~prime.value).count());
    problem.columnRows.push_back(std::move(rows));
    problem.columnCost.push_back(16 * literals + complemented + 1);
  }
  std::vector<Cube> cover;
  if (problem.rows == 0) return cover;
  for (int c : SolveCover(problem)) cover.push_back(primes[c]);
  return cover;
}

}  // namespace korvex::readback
