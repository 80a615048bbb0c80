// A right side of a Boolean equation as the design language can write
// it without parentheses: an OR ('+') of groups, each an exclusive OR
// (':+:') of products, each an AND ('*') of factors, each an equivalence
// chain (':*:') of literals. The binding of the operators (':*:'
// tightest, then '*', ':+:', '+') gives exactly this nesting.
//
// A chain of equivalences is a parity: l1 :*: l2 :*: ... :*: lk is true
// when the number of its inputs at 'H' has a given oddness, so a factor
// is held as its inputs and that oddness; a single literal is a factor of
// one input (odd: the input itself, even: its complement).
#pragma once

#include <cstdint>
#include <vector>

#include "assembler/minimiser/truth_column.h"

namespace korvex::readback {

struct Factor {
  uint16_t inputs = 0;  // bit i-1 for input i
  bool odd = true;      // true when an odd number of them is 'H'

  bool operator==(const Factor& other) const {
    return inputs == other.inputs && odd == other.odd;
  }
};

// An AND of factors over disjoint inputs; no factor at all is true.
using Product = std::vector<Factor>;
// An exclusive OR of products; none at all is false.
using XorGroup = std::vector<Product>;

// An OR of groups; none at all is false.
struct Expression {
  std::vector<XorGroup> groups;
};

// The form chosen for one output: its equation's right side, and whether
// the output is declared with '/' (the data bit is then the complement of
// the right side).
struct OutputForm {
  bool inverted = false;
  Expression expression;
};

// A product of single literals: input i is fixed where bit i-1 of care is
// set, at the level of bit i-1 of value.
Product CubeProduct(uint16_t care, uint16_t value);

// Literals written: one per input of every factor.
int LiteralCount(const Expression& expression);
int LiteralCount(const Product& product);

bool FactorTrue(const Factor& factor, int address);
bool ProductTrue(const Product& product, int address);
bool ExpressionTrue(const Expression& expression, int address);

// The data bit the form gives at every address.
TruthColumn FormColumn(const OutputForm& form, int inputs);

}  // namespace korvex::readback
