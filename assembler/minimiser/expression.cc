// Right sides of Boolean equations and their values.
#include "assembler/minimiser/expression.h"

#include <bitset>

namespace korvex::readback {

Product CubeProduct(uint16_t care, uint16_t value) {
  Product product;
  for (int i = 0; i < kMaxInputs; ++i) {
    // Each fixed input becomes its own one-input factor, in rising input order. Care 0b101 with
    // value 0b001 gives {0b001, odd} and {0b100, even}; care 0 gives the empty product, true at
    // every address.
    if ((care >> i) & 1) product.push_back({static_cast<uint16_t>(1u << i), ((value >> i) & 1) != 0});
  }
  return product;
}

int LiteralCount(const Product& product) {
  int count = 0;
  for (const Factor& factor : product) count += static_cast<int>(std::bitset<16>(factor.inputs).count());
  return count;
}

int LiteralCount(const Expression& expression) {
  int count = 0;
  for (const XorGroup& group : expression.groups) {
    for (const Product& product : group) count += LiteralCount(product);
  }
  return count;
}

bool FactorTrue(const Factor& factor, int address) {
  // The mask keeps the chain's inputs that are 'H': inputs 0b110 at address 0b011 leave one bit,
  // so an odd factor is true and an even one false.
  const bool odd = std::bitset<16>(factor.inputs & address).count() % 2 == 1;
  return odd == factor.odd;
}

bool ProductTrue(const Product& product, int address) {
  for (const Factor& factor : product) {
    if (!FactorTrue(factor, address)) return false;
  }
  return true;
}

bool ExpressionTrue(const Expression& expression, int address) {
  for (const XorGroup& group : expression.groups) {
    bool value = false;
    // Every product must be evaluated, since each true one flips the parity; only a finished group
    // may end the OR early.
    for (const Product& product : group) value ^= ProductTrue(product, address);
    if (value) return true;
  }
  return false;
}

TruthColumn FormColumn(const OutputForm& form, int inputs) {
  TruthColumn column;
  column.inputs = inputs;
  for (int address = 0; address < column.AddressCount(); ++address) {
    // An inverted form sets the addresses where the right side is false, so with no groups it sets
    // them all.
    if (ExpressionTrue(form.expression, address) != form.inverted) column.Set(address);
  }
  return column;
}

}  // namespace korvex::readback
