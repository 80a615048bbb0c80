// The expansion into an exclusive-OR sum of products.
#include "assembler/minimiser/exclusive_or_form.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_map>

namespace korvex::readback {
namespace {

// A sub-function of the first k inputs: 2^k bits, at least one word.
using Table = std::vector<uint64_t>;

// The hash only picks the bucket; the map still compares whole tables, so a collision costs time
// but never mixes up two functions.
struct TableHash {
  size_t operator()(const Table& table) const {
    uint64_t h = 0x243F6A8885A308D3ULL;
    for (uint64_t w : table) h = (h ^ w) * 0x100000001B3ULL + (h >> 29);
    return static_cast<size_t>(h);
  }
};

enum class Expansion : uint8_t { kConstant, kShannon, kPositiveDavio, kNegativeDavio };

// The price of an expansion. The default, no literals and no cubes, is that of the zero function.
struct Best {
  long literals = 0;
  long cubes = 0;
  Expansion expansion = Expansion::kConstant;
};

// The two halves of a table of k inputs: input k at 'L', and at 'H'.
void Split(const Table& table, int k, Table& low, Table& high) {
  // Up to 6 inputs fit in one word, so the halves are bit ranges: for k = 2, 0110 splits into low
  // 10 and high 01. Masking keeps the unused bits zero, so equal functions give equal tables and
  // the memo finds them.
  if (k <= 6) {
    const int half = 1 << (k - 1);
    const uint64_t mask = half == 64 ? ~uint64_t{0} : (uint64_t{1} << half) - 1;
    low = {table[0] & mask};
    high = {(table[0] >> half) & mask};
    return;
  }
  // From 7 inputs on, the top input selects between whole words, and each half takes half of the
  // vector.
  const size_t words = table.size() / 2;
  low.assign(table.begin(), table.begin() + words);
  high.assign(table.begin() + words, table.end());
}

Table Xor(const Table& a, const Table& b) {
  Table c(a.size());
  for (size_t i = 0; i < a.size(); ++i) c[i] = a[i] ^ b[i];
  return c;
}

bool Zero(const Table& t) {
  for (uint64_t w : t) {
    if (w) return false;
  }
  return true;
}

// Works in two passes over the same recursion: Cost prices each sub-function and remembers the
// cheapest expansion, then Cubes follows those choices and builds the terms. Both peel off the
// highest input first.
class Expander {
 public:
  Best Cost(const Table& table, int k) {
    // Constant one is a single cube without literals, constant zero is no cube at all.
    if (k == 0) return table[0] & 1 ? Best{0, 1, Expansion::kConstant} : Best{};
    if (Zero(table)) return Best{};
    auto& memo = memo_[k];
    if (auto found = memo.find(table); found != memo.end()) return found->second;
    Table low, high;
    Split(table, k, low, high);
    const Table both = Xor(low, high);
    const Best l = Cost(low, k - 1), h = Cost(high, k - 1), b = Cost(both, k - 1);
    // Each cube under a literal of input k grows by one literal, hence the cube counts added to
    // the literals. For 0110 with k = 2, Shannon costs 4 literals, while positive Davio costs 1
    // for low plus 0 + 1 for the difference, 2 in all.
    Best best{l.literals + l.cubes + h.literals + h.cubes, l.cubes + h.cubes, Expansion::kShannon};
    auto consider = [&](const Best& kept, Expansion expansion) {
      const Best candidate{kept.literals + b.literals + b.cubes, kept.cubes + b.cubes, expansion};
      // Fewer literals win, then fewer cubes. On a full tie the earlier choice stays: Shannon,
      // then positive Davio.
      if (candidate.literals < best.literals ||
          (candidate.literals == best.literals && candidate.cubes < best.cubes)) {
        best = candidate;
      }
    };
    consider(l, Expansion::kPositiveDavio);
    consider(h, Expansion::kNegativeDavio);
    memo.emplace(table, best);
    return best;
  }

  // The cubes of the expansion chosen, over the first k inputs.
  void Cubes(const Table& table, int k, std::vector<Cube>& out) {
    if (k == 0) {
      if (table[0] & 1) out.push_back(Cube{});
      return;
    }
    if (Zero(table)) return;
    const Best best = Cost(table, k);
    Table low, high;
    Split(table, k, low, high);
    const uint16_t bit = static_cast<uint16_t>(1u << (k - 1));
    auto with = [&](const Table& sub, bool level) {
      // Only cubes appended from here on belong to this sub-function; those already in out must
      // not receive the literal.
      const size_t from = out.size();
      Cubes(sub, k - 1, out);
      for (size_t i = from; i < out.size(); ++i) {
        out[i].care |= bit;
        if (level) out[i].value |= bit;
      }
    };
    switch (best.expansion) {
      case Expansion::kShannon:
        with(low, false);
        with(high, true);
        break;
      case Expansion::kPositiveDavio:
        Cubes(low, k - 1, out);
        with(Xor(low, high), true);
        break;
      case Expansion::kNegativeDavio:
        Cubes(high, k - 1, out);
        with(Xor(low, high), false);
        break;
      case Expansion::kConstant:
        break;
    }
  }

 private:
  // One map for each input count, because the same word means different functions: 1 is constant
  // one for k = 0 but /x for k = 1.
  std::array<std::unordered_map<Table, Best, TableHash>, kMaxInputs + 1> memo_;
};

// The column as a table, its inputs taken in the order given: input
// order[j] of the column is input j + 1 of the table.
Table Permuted(const TruthColumn& column, const std::array<int, kMaxInputs>& order) {
  const int n = column.inputs;
  // Below 6 inputs the division gives 0, yet one word is still needed.
  Table table(std::max(1, (1 << n) / 64), 0);
  for (int a = 0; a < column.AddressCount(); ++a) {
    if (!column.At(a)) continue;
    int b = 0;
    // Table bit j comes from column bit order[j]. With 3 inputs reversed, address 001 becomes 100.
    for (int j = 0; j < n; ++j) b |= ((a >> order[j]) & 1) << j;
    table[b / 64] |= uint64_t{1} << (b % 64);
  }
  return table;
}

long Literals(const std::vector<Cube>& cubes) {
  long count = 0;
  for (const Cube& cube : cubes) count += static_cast<long>(std::bitset<16>(cube.care).count());
  return count;
}

}  // namespace

std::vector<Cube> ExclusiveOrCubes(const TruthColumn& column) {
  const int n = column.inputs;
  std::vector<Cube> best;
  bool first = true;
  // The expansion starts at the table's last input, so reversing the order makes it start at the
  // column's first.
  for (bool reversed : {false, true}) {
    std::array<int, kMaxInputs> order{};
    for (int j = 0; j < n; ++j) order[j] = reversed ? n - 1 - j : j;
    Expander expander;
    std::vector<Cube> cubes;
    expander.Cubes(Permuted(column, order), n, cubes);
    // Back to the column's own inputs.
    for (Cube& cube : cubes) {
      Cube own;
      for (int j = 0; j < n; ++j) {
        // Undoes the permutation: literal j returns to input order[j], and care and value must
        // move together.
        if ((cube.care >> j) & 1) own.care |= static_cast<uint16_t>(1u << order[j]);
        if ((cube.value >> j) & 1) own.value |= static_cast<uint16_t>(1u << order[j]);
      }
      cube = own;
    }
    // The first result is taken unconditionally, as an empty best has 0 literals and could not be
    // beaten. On equal counts the unreversed order stays.
    if (first || Literals(cubes) < Literals(best)) best = std::move(cubes);
    first = false;
  }
  return best;
}

}  // namespace korvex::readback
