// Merging of products into equivalence chains.
#include "assembler/minimiser/factor_merging.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace korvex::readback {
namespace {

uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDULL;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ULL;
  return x ^ (x >> 33);
}

uint64_t FactorHash(const Factor& f) { return Mix(f.inputs * 2u + (f.odd ? 1 : 0) + 1); }
uint64_t SupportHash(uint16_t inputs, uint64_t salt) { return Mix((uint64_t{inputs} << 20) ^ salt); }

uint64_t ProductHash(const Product& p) {
  uint64_t h = 0;
  for (const Factor& f : p) h ^= FactorHash(f);
  return h;
}

Product Without(const Product& p, size_t i, size_t j = SIZE_MAX) {
  Product rest;
  for (size_t k = 0; k < p.size(); ++k) {
    if (k != i && k != j) rest.push_back(p[k]);
  }
  return rest;
}

void Insert(Product& p, const Factor& f) {
  auto at = std::lower_bound(p.begin(), p.end(), f,
                             [](const Factor& a, const Factor& b) { return a.inputs < b.inputs; });
  p.insert(at, f);
}

// A way one product may merge: products of equal key are partners. The
// dimension (the inputs of the factors that differ) orders the merges, so
// that one pass merges all products alike along the same inputs first
// and the products stay alike for the next pass.
struct Entry {
  uint32_t dimension;
  uint64_t key;
  uint32_t product;
  uint8_t first;
  uint8_t second;
  bool side;
};

class Merger {
 public:
  Merger(std::vector<Product> products, Joining joining)
      : products_(std::move(products)), exclusive_(joining == Joining::kExclusiveOr) {
    for (Product& p : products_) {
      std::sort(p.begin(), p.end(), [](const Factor& a, const Factor& b) { return a.inputs < b.inputs; });
    }
  }

  std::vector<Product> Run() {
    while (Pass()) {
    }
    return products_;
  }

 private:
  // One round of merges, every product in at most one; false when none
  // applied.
  bool Pass() {
    const size_t n = products_.size();
    used_.assign(n, false);
    next_.clear();
    hash_.resize(n);
    for (size_t t = 0; t < n; ++t) hash_[t] = ProductHash(products_[t]);
    bool merged = Duplicates() | Absorbed() | OneFactorApart() | TwoFactorsComplemented();
    for (size_t t = 0; t < n; ++t) {
      if (!used_[t]) next_.push_back(std::move(products_[t]));
    }
    products_ = std::move(next_);
    return merged;
  }

  // A product twice: once in a sum, none in an exclusive OR.
  bool Duplicates() {
    std::unordered_map<uint64_t, size_t> seen;
    bool merged = false;
    for (size_t t = 0; t < products_.size(); ++t) {
      auto [at, fresh] = seen.emplace(hash_[t], t);
      if (fresh) continue;
      const size_t u = at->second;
      if (used_[u] || products_[u] != products_[t]) continue;
      used_[t] = true;
      if (exclusive_) {
        used_[u] = true;
        seen.erase(at);
      }
      merged = true;
    }
    return merged;
  }

  // P and P*F: P in a sum, P*/F in an exclusive OR.
  bool Absorbed() {
    std::unordered_map<uint64_t, size_t> whole;
    for (size_t t = 0; t < products_.size(); ++t) {
      if (!used_[t]) whole.emplace(hash_[t], t);
    }
    bool merged = false;
    for (size_t t = 0; t < products_.size(); ++t) {
      if (used_[t]) continue;
      for (size_t i = 0; i < products_[t].size(); ++i) {
        auto at = whole.find(hash_[t] ^ FactorHash(products_[t][i]));
        if (at == whole.end()) continue;
        const size_t u = at->second;
        if (u == t || used_[u] || products_[u] != Without(products_[t], i)) continue;
        used_[t] = true;
        if (exclusive_) {
          used_[u] = true;
          Product p = products_[u];
          Insert(p, {products_[t][i].inputs, !products_[t][i].odd});
          next_.push_back(std::move(p));
        }
        merged = true;
        break;
      }
    }
    return merged;
  }

  // P*F and P*G. In a sum only G = /F merges, into P; in an exclusive OR
  // every pair does, into P*(F :+: G).
  bool OneFactorApart() {
    std::vector<Entry> entries;
    for (size_t t = 0; t < products_.size(); ++t) {
      if (used_[t]) continue;
      for (size_t i = 0; i < products_[t].size(); ++i) {
        const Factor& f = products_[t][i];
        uint64_t key = hash_[t] ^ FactorHash(f);
        if (!exclusive_) key ^= SupportHash(f.inputs, 1);
        // In an exclusive OR the partners differ in factors over other
        // inputs, so only a sum orders by them.
        entries.push_back({exclusive_ ? 0u : f.inputs, key, static_cast<uint32_t>(t),
                           static_cast<uint8_t>(i), 0, f.odd});
      }
    }
    return PairUp(entries, !exclusive_, [&](const Entry& a, const Entry& b) {
      const Factor& f = products_[a.product][a.first];
      const Factor& g = products_[b.product][b.first];
      Product rest = Without(products_[a.product], a.first);
      if (rest != Without(products_[b.product], b.first)) return false;
      if (!exclusive_ && (f.inputs != g.inputs || f.odd == g.odd)) return false;
      const Factor joined{static_cast<uint16_t>(f.inputs ^ g.inputs), !(f.odd ^ g.odd)};
      if (joined.inputs != 0) {
        Insert(rest, joined);
      } else if (!joined.odd) {
        // F :+: G is 'H' everywhere: the product is P.
      } else {
        return Take(a, b);  // F :+: G is 'L' everywhere: both go.
      }
      next_.push_back(std::move(rest));
      return Take(a, b);
    });
  }

  // P*F*G and P*/F*/G, two disjoint products, are P*(F :*: G).
  bool TwoFactorsComplemented() {
    std::vector<Entry> entries;
    for (size_t t = 0; t < products_.size(); ++t) {
      if (used_[t]) continue;
      const Product& p = products_[t];
      for (size_t i = 0; i < p.size(); ++i) {
        for (size_t j = i + 1; j < p.size(); ++j) {
          uint64_t key = hash_[t] ^ FactorHash(p[i]) ^ FactorHash(p[j]) ^
                         SupportHash(p[i].inputs, 3) ^ SupportHash(p[j].inputs, 5);
          if (p[i].odd != p[j].odd) key ^= 0x5DEECE66DULL;
          entries.push_back({p[i].inputs * 65536u + p[j].inputs, key, static_cast<uint32_t>(t),
                             static_cast<uint8_t>(i), static_cast<uint8_t>(j), p[i].odd});
        }
      }
    }
    return PairUp(entries, true, [&](const Entry& a, const Entry& b) {
      const Product& p = products_[a.product];
      const Product& q = products_[b.product];
      if (p[a.first].inputs != q[b.first].inputs || p[a.second].inputs != q[b.second].inputs ||
          p[a.first].odd == q[b.first].odd || p[a.second].odd == q[b.second].odd) {
        return false;
      }
      Product rest = Without(p, a.first, a.second);
      if (rest != Without(q, b.first, b.second)) return false;
      Insert(rest, {static_cast<uint16_t>(p[a.first].inputs | p[a.second].inputs),
                    p[a.first].odd != p[a.second].odd});
      next_.push_back(std::move(rest));
      return Take(a, b);
    });
  }

  bool Take(const Entry& a, const Entry& b) {
    used_[a.product] = used_[b.product] = true;
    return true;
  }

  // Pairs entries of equal key from different products not yet merged
  // (of opposite sides when bySide), in a fixed order; merge decides
  // and returns whether it merged.
  template <typename Merge>
  bool PairUp(std::vector<Entry>& entries, bool bySide, Merge merge) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.dimension != b.dimension) return a.dimension < b.dimension;
      if (a.key != b.key) return a.key < b.key;
      return a.product != b.product ? a.product < b.product : a.first < b.first;
    });
    bool merged = false;
    for (size_t from = 0; from < entries.size();) {
      size_t to = from;
      while (to < entries.size() && entries[to].key == entries[from].key &&
             entries[to].dimension == entries[from].dimension) {
        ++to;
      }
      for (size_t x = from; x < to; ++x) {
        for (size_t y = x + 1; y < to && !used_[entries[x].product]; ++y) {
          const Entry& a = entries[x];
          const Entry& b = entries[y];
          if (a.product == b.product || used_[b.product]) continue;
          if (bySide && a.side == b.side) continue;
          if (merge(a, b)) merged = true;
        }
      }
      from = to;
    }
    return merged;
  }

  std::vector<Product> products_;
  bool exclusive_;
  std::vector<bool> used_;
  std::vector<uint64_t> hash_;
  std::vector<Product> next_;
};

}  // namespace

std::vector<Product> MergeFactors(std::vector<Product> products, Joining joining) {
  return Merger(std::move(products), joining).Run();
}

}  // namespace korvex::readback
