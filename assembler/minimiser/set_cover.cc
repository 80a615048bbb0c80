// The covering solver: essential columns, a greedy cover by gain per
// cost, redundant columns dropped, then rounds of local improvement.
#include "assembler/minimiser/set_cover.h"

#include <algorithm>
#include <cstdint>

namespace korvex::readback {
namespace {

// A small fixed-seed generator, so that every run chooses alike.
struct Random {
  uint64_t state;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<uint32_t>(state >> 32);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

class Solver {
 public:
  explicit Solver(const CoverProblem& problem)
      : p_(problem),
        rowColumns_(problem.rows),
        rowSelected_(problem.rows),
        coverCount_(problem.rows, 0),
        selected_(problem.columnRows.size(), 0),
        mark_(problem.columnRows.size(), 0),
        position_(problem.columnRows.size(), 0) {
    for (size_t c = 0; c < p_.columnRows.size(); ++c) {
      for (int r : p_.columnRows[c]) rowColumns_[r].push_back(static_cast<int>(c));
    }
  }

  std::vector<int> Solve() {
    // Essential columns: the only cover of some row.
    for (int r = 0; r < p_.rows; ++r) {
      if (rowColumns_[r].size() == 1 && !selected_[rowColumns_[r][0]]) Select(rowColumns_[r][0]);
    }
    std::vector<int> uncovered;
    for (int r = 0; r < p_.rows; ++r) {
      if (coverCount_[r] == 0) uncovered.push_back(r);
    }
    Cover(uncovered, -1, nullptr);
    DropRedundant();
    Improve();
    std::vector<int> columns;
    for (size_t c = 0; c < selected_.size(); ++c) {
      if (selected_[c]) columns.push_back(static_cast<int>(c));
    }
    return columns;
  }

 private:
  void Select(int c) {
    selected_[c] = 1;
    total_ += p_.columnCost[c];
    for (int r : p_.columnRows[c]) {
      ++coverCount_[r];
      std::vector<int>& chosen = rowSelected_[r];
      chosen.insert(std::upper_bound(chosen.begin(), chosen.end(), c), c);
    }
    log_.push_back(c);
  }
  void Deselect(int c) {
    selected_[c] = 0;
    total_ -= p_.columnCost[c];
    for (int r : p_.columnRows[c]) {
      --coverCount_[r];
      std::vector<int>& chosen = rowSelected_[r];
      chosen.erase(std::lower_bound(chosen.begin(), chosen.end(), c));
    }
    log_.push_back(c);
  }
  void Toggle(int c) {
    if (selected_[c]) Deselect(c); else Select(c);
  }

  // Covers the rows greedily by the columns that touch them, never by
  // column `barred`. The rows are distinct and hold every row that is
  // still uncovered. With random, ties between equally good columns are
  // broken at random instead of by index.
  void Cover(const std::vector<int>& rows, int barred, Random* random) {
    std::vector<int> candidates;
    // Gains count the uncovered rows of each candidate; all of them are
    // among the rows.
    std::vector<int> gain;
    int left = 0;
    ++epoch_;
    for (int r : rows) {
      const bool uncovered = coverCount_[r] == 0;
      left += uncovered;
      for (int c : rowColumns_[r]) {
        if (mark_[c] != epoch_) {
          mark_[c] = epoch_;
          position_[c] = static_cast<int>(candidates.size());
          candidates.push_back(c);
          gain.push_back(0);
        }
        gain[position_[c]] += uncovered;
      }
    }
    while (left > 0) {
      int best = -1;
      int ties = 0;
      for (size_t i = 0; i < candidates.size(); ++i) {
        const int c = candidates[i];
        if (gain[i] == 0 || c == barred || selected_[c]) continue;
        if (best < 0) {
          best = static_cast<int>(i);
          ties = 1;
          continue;
        }
        const long lhs = static_cast<long>(gain[i]) * p_.columnCost[candidates[best]];
        const long rhs = static_cast<long>(gain[best]) * p_.columnCost[c];
        if (lhs > rhs || (lhs == rhs && p_.columnCost[c] < p_.columnCost[candidates[best]])) {
          best = static_cast<int>(i);
          ties = 1;
        } else if (lhs == rhs && p_.columnCost[c] == p_.columnCost[candidates[best]] && random &&
                   random->Below(++ties) == 0) {
          best = static_cast<int>(i);
        }
      }
      if (best < 0) {
        // Only the barred column covers what is left.
        barred = -1;
        continue;
      }
      const int chosen = candidates[best];
      for (int r : p_.columnRows[chosen]) {
        if (coverCount_[r] == 0) {
          --left;
          // Every candidate that covers r gains one row less.
          for (int c : rowColumns_[r]) {
            if (mark_[c] == epoch_) --gain[position_[c]];
          }
        }
      }
      Select(chosen);
    }
  }

  // Calls visit for every selected column that covers row r, in rising
  // order.
  template <typename Visit>
  void ForSelected(int r, Visit visit) {
    for (int c : rowSelected_[r]) visit(c);
  }

  // Drops selected columns whose rows are all covered by others, the
  // dearest first: among the given columns, or among all when none are
  // given.
  void DropRedundant(std::vector<int> columns = {}) {
    if (columns.empty()) {
      for (size_t c = 0; c < selected_.size(); ++c) {
        if (selected_[c]) columns.push_back(static_cast<int>(c));
      }
    }
    std::stable_sort(columns.begin(), columns.end(), [&](int a, int b) {
      return p_.columnCost[a] > p_.columnCost[b] || (p_.columnCost[a] == p_.columnCost[b] && a < b);
    });
    for (int c : columns) {
      if (!selected_[c]) continue;
      bool redundant = true;
      for (int r : p_.columnRows[c]) redundant = redundant && coverCount_[r] >= 2;
      if (redundant) Deselect(c);
    }
  }

  // Rounds of: take a selected column and the selected columns that share
  // rows with it out, cover again without the first, drop what became
  // redundant; keep the result when it costs no more, else undo it.
  void Improve() {
    Random random{0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(p_.rows)};
    int selectedCount = 0;
    for (char s : selected_) selectedCount += s;
    if (selectedCount < 2) return;
    const int rounds = std::min(kMostRounds, 40 + 5 * selectedCount);
    const int columns = static_cast<int>(selected_.size());
    for (int round = 0; round < rounds; ++round) {
      int first = random.Below(columns);
      while (!selected_[first]) first = random.Below(columns);
      log_.clear();
      const long before = total_;
      // The neighbours: selected columns that cover a row of first.
      std::vector<int> out = {first};
      for (int r : p_.columnRows[first]) {
        ForSelected(r, [&](int c) {
          if (out.size() < kOutPerRound && std::find(out.begin(), out.end(), c) == out.end()) {
            out.push_back(c);
          }
        });
      }
      std::vector<int> rows;
      for (int c : out) {
        Deselect(c);
        for (int r : p_.columnRows[c]) {
          if (coverCount_[r] == 0) rows.push_back(r);
        }
      }
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
      const size_t firstNew = log_.size();
      Cover(rows, first, &random);
      // Only columns that share a row with a new one can have become
      // redundant.
      std::vector<int> touched;
      ++epoch_;
      for (size_t i = firstNew; i < log_.size(); ++i) {
        for (int r : p_.columnRows[log_[i]]) {
          ForSelected(r, [&](int c) {
            if (mark_[c] != epoch_) {
              mark_[c] = epoch_;
              touched.push_back(c);
            }
          });
        }
      }
      if (!touched.empty()) DropRedundant(touched);
      if (total_ > before) {
        const std::vector<int> undo = log_;
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) Toggle(*it);
      }
    }
  }

  static constexpr int kMostRounds = 3000;
  static constexpr size_t kOutPerRound = 4;

  const CoverProblem& p_;
  std::vector<std::vector<int>> rowColumns_;
  std::vector<std::vector<int>> rowSelected_;  // the selected columns of each row, rising
  std::vector<int> coverCount_;
  std::vector<char> selected_;
  std::vector<int> mark_;      // the epoch in which a column was last gathered
  std::vector<int> position_;  // its place among that Cover's candidates
  int epoch_ = 0;
  long total_ = 0;
  std::vector<int> log_;  // columns toggled in this round
};

}  // namespace

std::vector<int> SolveCover(const CoverProblem& problem) { return Solver(problem).Solve(); }

}  // namespace korvex::readback
