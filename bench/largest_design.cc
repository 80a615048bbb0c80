// The largest legal design, generated: 12 inputs, 8 outputs, and one long
// Boolean equation per output over all four operators and both polarities,
// wrapped at 78 columns, grown while the stored text fits in 9999 characters.
#include "bench/largest_design.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvex::bench {
namespace {

constexpr int kStoreSize = 9999;
constexpr size_t kLineWidth = 78;

// Characters a line takes in the store: its text and the separator blank.
int Stored(const std::string& line) { return static_cast<int>(line.size()) + 1; }

}  // namespace

std::string LargestDesign() {
  const std::vector<std::string> head = {
      "KVR12P8",
      "LARGEST LEGAL DESIGN",
      "TWELVE INPUTS, EIGHT OUTPUTS, EQUATIONS FILLING THE STORE",
      "GENERATED FOR THE BENCHMARK",
      ". INPUTS I0 I1 I2 I3 I4 I5 I6 I7 I8 I9 I10 I11",
      ". OUTPUTS O1 O2 O3 O4 O5 O6 O7 /O8"};
  const std::vector<std::string> tail = {
      "FUNCTION TABLE",
      "I0 I1 I2 I3 I4 I5 I6 I7 I8 I9 I10 I11 O1 O2 O3 O4 O5 O6 O7 O8",
      "DESCRIPTION",
      "EVERY OUTPUT IS ONE EQUATION OVER ALL TWELVE INPUTS."};
  int used = 0;
  for (const std::string& line : head) used += Stored(line);
  for (const std::string& line : tail) used += Stored(line);

  // A fixed pseudo-random sequence, so the design is the same every time.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  // Mostly AND, exclusive OR and equivalence, so that the outputs vary
  // from address to address; the first operator of every equation is an
  // OR.
  const char* const operators[] = {"*", ":+:", ":*:", "*", ":+:"};
  auto literal = [&]() {
    return std::string(next(3) == 0 ? "/" : "") + "I" + std::to_string(next(12));
  };

  // Tokens of the eight equations: left side, '=', literal, then pairs of
  // operator and literal, added in turn while the wrapped text still fits.
  std::vector<std::vector<std::string>> tokens(8);
  for (int k = 1; k <= 8; ++k) tokens[k - 1] = {"O" + std::to_string(k), "=", literal()};
  auto wrap = [](const std::vector<std::string>& equation, std::vector<std::string>& lines) {
    std::string line;
    for (const std::string& token : equation) {
      if (!line.empty() && line.size() + 1 + token.size() > kLineWidth) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + token;
    }
    lines.push_back(line);
  };
  auto storedSize = [&]() {
    std::vector<std::string> lines;
    for (const auto& equation : tokens) wrap(equation, lines);
    int size = used;
    for (const std::string& line : lines) size += Stored(line);
    return size;
  };
  for (int k = 0;; k = (k + 1) % 8) {
    tokens[k].push_back(tokens[k].size() == 3 ? "+" : operators[next(5)]);
    tokens[k].push_back(literal());
    if (storedSize() > kStoreSize) {
      tokens[k].resize(tokens[k].size() - 2);
      break;
    }
  }
  std::vector<std::string> equations;
  for (const auto& equation : tokens) wrap(equation, equations);

  std::string text;
  const std::vector<std::string>* const parts[] = {&head, &equations, &tail};
  for (const std::vector<std::string>* part : parts) {
    for (const std::string& line : *part) text += line + "\r\n";
  }
  return text;
}

}  // namespace korvex::bench
