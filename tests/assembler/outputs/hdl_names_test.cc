// Names of the hardware-description formats: legal identifiers from pin
// and file names, kept unique, and the ports of a design.
#include "assembler/outputs/hdl_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/assembler/outputs/hdl_support.h"

namespace korvex {
namespace {

TEST(HdlNames, LegalIdentifiers) {
  const struct {
    const char* text;
    const char* identifier;
  } cases[] = {
      {"A0", "A0"},           {"G2_n", "G2_n"},  {"3Q", "p3Q"},     {"A(1)", "A_1_"},
      {"Q.X", "Q_X"},         {"", "pin"},       {"reg", "reg_"},   {"logic", "logic_"},
      {"REG", "REG"},         {"_Q", "_Q"},      {"a$b", "a_b"},
  };
  for (const auto& c : cases) EXPECT_EQ(LegalIdentifier(c.text), c.identifier) << c.text;
}

TEST(HdlNames, ModuleNamesComeFromTheFileName) {
  const struct {
    const char* file;
    const char* module;
  } cases[] = {
      {"decoder.kvr", "decoder"},       {"examples/decoder.kvr", "decoder"},
      {"/tmp/x/rev-b.KVR", "rev_b"},    {"2nd.kvr", "p2nd"},
      {"module.kvr", "module_"},        {"no_extension", "no_extension"},
      {"dir.d/.hidden", "_hidden"},     {"a.b.kvr", "a_b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ModuleName(c.file), c.module) << c.file;
}

TEST(HdlNames, TakenNamesGetANumber) {
  IdentifierSet names;
  names.Reserve("data");
  EXPECT_EQ(names.Take("Q"), "Q");
  EXPECT_EQ(names.Take("Q"), "Q_2");
  EXPECT_EQ(names.Take("Q"), "Q_3");
  EXPECT_EQ(names.Take("data"), "data_2");
  EXPECT_EQ(names.Take("Q(1)"), "Q_1_");
  EXPECT_EQ(names.Take("Q_1)"), "Q_1__2");
}

// A KVR8P8 part with 6 of 8 inputs and 5 of 8 outputs listed; the first
// equation's left side, EXTRA, takes the sixth output slot. The pins that
// the lists do not name (the repeated C among them) are called as verify
// calls them, I<i> and O<k>.
TEST(HdlNames, PortsOfAPartWithShortPinLists) {
  const testing::DesignFile file{
      "short.kvr",
      "KVR8R8\r\nSHORT LISTS\r\nSHORT\r\nREV A\r\n. INPUTS A /B C C reg 1X\r\n"
      ". OUTPUTS Q /R data S T\r\nEXTRA = A\r\nQ = B\r\nFUNCTION TABLE\r\nA Q\r\n-\r\n"
      "DESCRIPTION\r\n"};
  const auto design = testing::LoadedDesign(file);
  IdentifierSet names;
  names.Reserve("data");
  const DesignPorts ports = MakeDesignPorts(design->header, names);
  std::vector<std::string> seen;
  for (const Port& port : ports.inputs) seen.push_back(port.name + ": " + port.comment);
  for (const Port& port : ports.outputs) seen.push_back(port.name + ": " + port.comment);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "A: input 1, pin A, address bit 0",
                      "B_n: input 2, pin /B, address bit 1",
                      "C: input 3, pin C, address bit 2",
                      "I4: input 4, listed as C, the name of input 3, address bit 3",
                      "reg_: input 5, pin reg, address bit 4",
                      "p1X: input 6, pin 1X, address bit 5",
                      "I7: input 7, not in the pin list, address bit 6",
                      "I8: input 8, not in the pin list, address bit 7",
                      "Q: output 1, pin Q, data bit 0",
                      "R_n: output 2, pin /R, data bit 1",
                      "data_2: output 3, pin data, data bit 2",
                      "S: output 4, pin S, data bit 3",
                      "T: output 5, pin T, data bit 4",
                      "O6: output 6, not in the pin list (its slot holds EXTRA), data bit 5",
                      "O7: output 7, not in the pin list, data bit 6",
                      "O8: output 8, not in the pin list, data bit 7",
                  }));
}

}  // namespace
}  // namespace korvex
