// Products merged into fewer literals with equivalence chains, for the
// two ways products are joined:
// - in a sum ('+'): P*F*G + P*/F*/G is P*(F :*: G), and P*F + P*/F is
//   P (two disjoint products by their exact union);
// - in an exclusive OR (':+:'): besides those, P*F :+: P*G is
//   P*(F :+: G), a single chain again, P :+: P*F is P*/F, and a product
//   twice is none.
// F and G are factors (chains of equivalences) and P the factors the two
// products share. Every merge writes fewer literals and keeps the value.
#pragma once

#include <vector>

#include "assembler/minimiser/expression.h"

namespace korvex::readback {

enum class Joining { kOr, kExclusiveOr };

// Merges until no rule applies. Factors of every product are kept in the
// order of their inputs.
std::vector<Product> MergeFactors(std::vector<Product> products, Joining joining);

}  // namespace korvex::readback
