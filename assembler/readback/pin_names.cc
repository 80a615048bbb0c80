// Pin names of recovered designs.
#include "assembler/readback/pin_names.h"

#include <set>

namespace korvex::readback {

DesignPins DefaultPins(const PartType& part) {
  DesignPins pins;
  for (int i = 1; i <= part.inputs; ++i) pins.inputs.push_back("I" + std::to_string(i));
  for (int k = 1; k <= part.outputs; ++k) pins.outputs.push_back("O" + std::to_string(k));
  return pins;
}

std::string PinNameProblem(std::string_view name) {
  if (name.empty()) return "a pin name is empty";
  if (name.size() > 8) return "'" + std::string(name) + "' is longer than 8 characters";
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || std::string_view("/,*+()=:.;").find(c) != std::string_view::npos) {
      return "'" + std::string(name) +
             "' holds a character that the design language reads otherwise (a pin name "
             "is printable, without blanks and without / , * + ( ) = : . ;)";
    }
  }
  if (name[0] == '-') return "'" + std::string(name) + "' begins with '-'";
  return {};
}

std::string PinsProblem(const PartType& part, const DesignPins& pins) {
  if (static_cast<int>(pins.inputs.size()) != part.inputs) {
    return std::to_string(pins.inputs.size()) + " input names for the " +
           std::to_string(part.inputs) + " inputs of a " + PartTypeName(part);
  }
  if (static_cast<int>(pins.outputs.size()) != part.outputs) {
    return std::to_string(pins.outputs.size()) + " output names for the " +
           std::to_string(part.outputs) + " outputs of a " + PartTypeName(part);
  }
  std::set<std::string> seen;
  for (const auto* list : {&pins.inputs, &pins.outputs}) {
    for (const std::string& name : *list) {
      if (std::string problem = PinNameProblem(name); !problem.empty()) return problem;
      if (!seen.insert(name).second) return "the pin name '" + name + "' is given twice";
    }
  }
  return {};
}

}  // namespace korvex::readback
