// The choice among the minimised forms of an output.
#include "assembler/minimiser/minimiser.h"

#include <algorithm>
#include <bitset>
#include <tuple>

#include "assembler/minimiser/exclusive_or_form.h"
#include "assembler/minimiser/factor_merging.h"
#include "assembler/minimiser/sum_of_products.h"

namespace korvex::readback {
namespace {

std::vector<Product> Products(const std::vector<Cube>& cubes) {
  std::vector<Product> products;
  for (const Cube& cube : cubes) products.push_back(CubeProduct(cube.care, cube.value));
  return products;
}

Expression SumOfProducts(const TruthColumn& column) {
  Expression expression;
  for (Product& p : MergeFactors(Products(MinimalCover(column)), Joining::kOr)) {
    expression.groups.push_back({std::move(p)});
  }
  return expression;
}

// The exclusive-OR form of column, for an output declared with '/' when
// inverted. A product without factors (the constant 'H') has no written
// form inside an exclusive OR: it is taken out and the output's
// declaration turned round instead.
OutputForm ExclusiveOrSum(const TruthColumn& column, bool inverted) {
  OutputForm form{inverted, {}};
  XorGroup group = MergeFactors(Products(ExclusiveOrCubes(column)), Joining::kExclusiveOr);
  const auto constant = std::find(group.begin(), group.end(), Product{});
  if (constant != group.end()) {
    group.erase(constant);
    form.inverted = !inverted;
  }
  if (!group.empty()) form.expression.groups.push_back(std::move(group));
  return form;
}

size_t ProductCount(const Expression& expression) {
  size_t count = 0;
  for (const XorGroup& group : expression.groups) count += group.size();
  return count;
}

// Fewest literals first; between forms as short, the output as it is
// before its complement, then fewer '/' and fewer products.
auto Cost(const OutputForm& f) {
  const Expression& e = f.expression;
  return std::make_tuple(LiteralCount(e), f.inverted, ComplementedLiterals(e), ProductCount(e));
}

}  // namespace

int ComplementedLiterals(const Expression& expression) {
  int count = 0;
  for (const XorGroup& group : expression.groups) {
    for (const Product& product : group) {
      for (const Factor& factor : product) {
        const int k = static_cast<int>(std::bitset<16>(factor.inputs).count());
        // A chain of k literals with m written '/' is 'H' when an odd
        // number of its inputs is 'H' exactly when m + k is odd.
        count += (k + (factor.odd ? 1 : 0)) % 2 == 0 ? 0 : 1;
      }
    }
  }
  return count;
}

OutputForm MinimiseOutput(const TruthColumn& column) {
  const int high = HighCount(column);
  if (high == 0) return OutputForm{};
  if (high == column.AddressCount()) return OutputForm{false, Expression{{XorGroup{Product{}}}}};

  OutputForm best;
  bool first = true;
  for (bool exclusive : {false, true}) {
    for (bool inverted : {false, true}) {
      const TruthColumn target = inverted ? Complement(column) : column;
      OutputForm candidate = exclusive ? ExclusiveOrSum(target, inverted)
                                       : OutputForm{inverted, SumOfProducts(target)};
      if (first || Cost(candidate) < Cost(best)) best = std::move(candidate);
      first = false;
    }
  }
  return best;
}

}  // namespace korvex::readback
