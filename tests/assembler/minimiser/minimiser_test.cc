// The minimiser: the forms of structured outputs at their known sizes,
// prime implicants, the merging rules, and every form giving exactly its
// column on random columns of every size.
#include "assembler/minimiser/minimiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <functional>
#include <random>

#include "assembler/minimiser/factor_merging.h"
#include "assembler/minimiser/sum_of_products.h"

namespace korvex::readback {
namespace {

// Truth columns are built from plain functions of the address, and the minimiser's results are
// checked against them. Each test that calls MinimiseOutput turns a form back into a column with
// FormColumn, which shows that it is correct; the table of structured outputs also fixes its
// length and inversion. Prime implicants, covers and the merging of factors are tested directly,
// below the level of whole forms. An address carries input i in bit i, and the expected masks use
// the same numbering.
TruthColumn ColumnOf(int inputs, const std::function<bool(int)>& f) {
  TruthColumn column;
  // Set before the loop, which takes its bound from the column itself.
  column.inputs = inputs;
  for (int a = 0; a < column.AddressCount(); ++a) {
    if (f(a)) column.Set(a);
  }
  return column;
}

// Level of input i at address a, input 0 being the lowest bit: address 0x2C is 101100 in binary,
// so inputs 2, 3 and 5 are high.
int Bit(int a, int i) { return (a >> i) & 1; }

TEST(MinimiserTest, StructuredOutputsAtTheirKnownSizes) {
  const struct {
    const char* name;
    int inputs;
    std::function<bool(int)> f;
    // Literals of the expression alone; an inversion of the output is not counted. Equality of two
    // 6-bit numbers takes 12, two for each of six pairs. Sum bit 1 of the adder takes 4: the two
    // bits 1 and the product of the two bits 0, all joined by exclusive OR.
    int literals;
    // True where the expression describes the complement. On a tie the output stays as it is: "all
    // but one address" needs 8 literals either way and expects false.
    bool inverted;
  } cases[] = {
      {"one input", 5, [](int a) { return Bit(a, 3) == 1; }, 1, false},
      {"one input complemented", 8, [](int a) { return Bit(a, 0) == 0; }, 1, false},
      // B*C :+: A*(B :+: C), one literal fewer than A*B + A*C + B*C.
      {"majority of three", 5, [](int a) { return Bit(a, 0) + Bit(a, 1) + Bit(a, 2) >= 2; }, 5, false},
      {"decoder output", 5, [](int a) { return a == 0x15; }, 5, false},
      // As short as the complement of the product: the output as it is.
      {"all but one address", 8, [](int a) { return a != 0x2C; }, 8, false},
      {"the complement is shorter", 8,
       [](int a) { return !((a & 7) == 7 || (a & 0x38) == 0x38); }, 6, true},
      {"parity of 12 inputs (49,152 literals as a sum of products)", 12,
       [](int a) { return std::bitset<12>(a).count() % 2 == 1; }, 12, false},
      {"equality of two 6-bit numbers", 12, [](int a) { return (a & 63) == (a >> 6); }, 12, false},
      {"sum bit 1 of a 4-bit adder", 8, [](int a) { return Bit((a & 15) + (a >> 4), 1); }, 4, false},
      // 'H' :+: A*B :+: C*D: the constant goes into the output's '/'.
      {"an exclusive OR with the constant", 5,
       [](int a) { return !((Bit(a, 0) && Bit(a, 1)) ^ (Bit(a, 2) && Bit(a, 3))); }, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TruthColumn column = ColumnOf(c.inputs, c.f);
    const OutputForm form = MinimiseOutput(column);
    // Length and inversion mean nothing unless the form still gives the column, so this comparison
    // covers every address.
    EXPECT_EQ(FormColumn(form, c.inputs), column);
    EXPECT_EQ(LiteralCount(form.expression), c.literals);
    EXPECT_EQ(form.inverted, c.inverted);
    for (const XorGroup& group : form.expression.groups) {
      // A product without factors is constantly high, and an equation has no way to write it among
      // other products.
      for (const Product& product : group) EXPECT_FALSE(product.empty()) << "no written form";
    }
  }
}

TEST(MinimiserTest, Constants) {
  const OutputForm low = MinimiseOutput(ColumnOf(9, [](int) { return false; }));
  EXPECT_FALSE(low.inverted);
  // Constant low is an expression without groups, whereas constant high is one group holding one
  // empty product.
  EXPECT_TRUE(low.expression.groups.empty());
  const OutputForm high = MinimiseOutput(ColumnOf(9, [](int) { return true; }));
  // The two size checks end the test on failure because the lines after them index into the
  // groups.
  ASSERT_EQ(high.expression.groups.size(), 1u);
  ASSERT_EQ(high.expression.groups[0].size(), 1u);
  EXPECT_TRUE(high.expression.groups[0][0].empty());
  EXPECT_EQ(FormColumn(high, 9), ColumnOf(9, [](int) { return true; }));
}

TEST(MinimiserTest, PrimeImplicantsOfTheConsensusExample) {
  // A*B + /A*C has the third prime B*C.
  const TruthColumn column =
      ColumnOf(5, [](int a) { return (Bit(a, 0) && Bit(a, 1)) || (!Bit(a, 0) && Bit(a, 2)); });
  std::vector<std::pair<int, int>> primes;
  // The care mask tells which inputs a cube names and value gives their levels: /A*C names inputs
  // 0 and 2 with only input 2 high, so it is 101 and 100.
  for (const Cube& cube : PrimeImplicants(column)) primes.push_back({cube.care, cube.value});
  // Sorted so that the order in which the primes are found does not matter.
  std::sort(primes.begin(), primes.end());
  EXPECT_EQ(primes, (std::vector<std::pair<int, int>>{{0b011, 0b011}, {0b101, 0b100}, {0b110, 0b110}}));
  // B*C is prime but not needed: of its addresses, 6 lies in /A*C and 7 in A*B.
  EXPECT_EQ(MinimalCover(column).size(), 2u);
}

Factor Lit(int input, bool high) { return {static_cast<uint16_t>(1u << input), high}; }
// A parity over the inputs in the mask: Chain(3, true) is A :+: B, and Chain(3, false) is A :*: B,
// true when an even number of them is high. A literal is the same thing over one input, so Lit(0,
// true) equals Chain(1, true).
Factor Chain(uint16_t inputs, bool odd) { return {inputs, odd}; }

TEST(MinimiserTest, MergingRules) {
  const struct {
    const char* name;
    Joining joining;
    std::vector<Product> in;
    // Compared element by element, so the order of products and of factors counts. No products at
    // all, {}, is constant low; one product without factors, {{}}, is constant high.
    std::vector<Product> out;
  } cases[] = {
      {"A*B + /A*/B is A :*: B", Joining::kOr,
       {{Lit(0, true), Lit(1, true)}, {Lit(0, false), Lit(1, false)}}, {{Chain(3, false)}}},
      {"C*A*/B + C*/A*B is C*(A :+: B)", Joining::kOr,
       {{Lit(0, true), Lit(1, false), Lit(2, true)}, {Lit(0, false), Lit(1, true), Lit(2, true)}},
       {{Chain(3, true), Lit(2, true)}}},
      {"A*B + A*/B is A", Joining::kOr, {{Lit(0, true), Lit(1, true)}, {Lit(0, true), Lit(1, false)}},
       {{Lit(0, true)}}},
      {"A*B + A*C stays in a sum", Joining::kOr,
       {{Lit(0, true), Lit(1, true)}, {Lit(0, true), Lit(2, true)}},
       {{Lit(0, true), Lit(1, true)}, {Lit(0, true), Lit(2, true)}}},
      {"A*B :+: A*C is A*(B :+: C)", Joining::kExclusiveOr,
       {{Lit(0, true), Lit(1, true)}, {Lit(0, true), Lit(2, true)}}, {{Lit(0, true), Chain(6, true)}}},
      {"A :+: B :+: C is one chain", Joining::kExclusiveOr, {{Lit(0, true)}, {Lit(1, true)}, {Lit(2, true)}},
       {{Chain(7, true)}}},
      {"B :+: B*A is B*/A", Joining::kExclusiveOr, {{Lit(1, true)}, {Lit(0, true), Lit(1, true)}},
       {{Lit(0, false), Lit(1, true)}}},
      {"a product twice is none", Joining::kExclusiveOr, {{Lit(1, true)}, {Lit(1, true)}}, {}},
      {"A :+: /A is everywhere 'H'", Joining::kExclusiveOr, {{Lit(0, true)}, {Lit(0, false)}}, {{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MergeFactors(c.in, c.joining), c.out);
  }
}

TEST(MinimiserTest, EveryFormGivesItsColumn) {
  // A fixed seed shared by all 24 columns. Adding or reordering a size or density changes every
  // column drawn after it.
  std::mt19937 random(14);
  for (int inputs : {5, 8, 9, 10, 11, 12}) {
    for (double density : {0.02, 0.3, 0.5, 0.97}) {
      SCOPED_TRACE(std::to_string(inputs) + " inputs, density " + std::to_string(density));
      std::bernoulli_distribution high(density);
      // The address is ignored; each call draws one level, with density as the chance of a high
      // one. The column therefore depends on ColumnOf asking once per address.
      const TruthColumn column = ColumnOf(inputs, [&](int) { return high(random); });
      EXPECT_EQ(FormColumn(MinimiseOutput(column), inputs), column);
    }
  }
}

}  // namespace
}  // namespace korvex::readback
