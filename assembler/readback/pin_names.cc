// Pin names of recovered designs.
#include "assembler/readback/pin_names.h"

#include <set>

#include "assembler/language/pin_labels.h"

namespace korvex::readback {

// Fills out a recovered design's pin names and explains why given ones cannot be used. PinsProblem
// checks the counts, then passes each name to PinNameProblem, then looks for clashes with the
// labels of pins left out; the first problem found is returned, and an empty string means none.
// CompletePins checks nothing itself, so PinsProblem has to come first for names from outside.
DesignPins CompletePins(const PartType& part, const DesignPins& given) {
  auto pins = [](const std::vector<std::string>& names) {
    std::vector<GivenPin> list;
    for (const std::string& name : names) list.push_back({name, true});
    return list;
  };
  const PartLabels labels =
      LabelPins(part.inputs, part.outputs, pins(given.inputs), pins(given.outputs));
  DesignPins complete;
  for (const PinLabel& label : labels.inputs) complete.inputs.push_back(label.name);
  for (const PinLabel& label : labels.outputs) complete.outputs.push_back(label.name);
  return complete;
}

DesignPins DefaultPins(const PartType& part) { return CompletePins(part, {}); }

// The tests run from cheap to specific and the first failure gives the message. The empty test
// must stay ahead of the look at name[0] further down.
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
  if (LayoutKeyword(StoredName(name))) {
    return "'" + std::string(name) + "' is a word of the design file's layout, not a pin name";
  }
  return {};
}

std::string PinsProblem(const PartType& part, const DesignPins& pins) {
  if (static_cast<int>(pins.inputs.size()) > part.inputs) {
    return std::to_string(pins.inputs.size()) + " input names for the " +
           std::to_string(part.inputs) + " inputs of a " + PartTypeName(part);
  }
  if (static_cast<int>(pins.outputs.size()) > part.outputs) {
    return std::to_string(pins.outputs.size()) + " output names for the " +
           std::to_string(part.outputs) + " outputs of a " + PartTypeName(part);
  }
  // One set serves both lists, so an output that repeats an input's name is refused too.
  std::set<std::string> seen;
  for (const auto* list : {&pins.inputs, &pins.outputs}) {
    for (const std::string& name : *list) {
      if (std::string problem = PinNameProblem(name); !problem.empty()) return problem;
      if (!seen.insert(name).second) return "the pin name '" + name + "' is given twice";
    }
  }
  // A pin left out is called I<i> or O<k>; a name given to another pin
  // would call two pins alike.
  auto leftOut = [&](bool input, size_t given, int count) -> std::string {
    // With 10 names for 12 inputs, n takes 11 and 12, so an output named I11 is refused, while one
    // named I3 passes because input 3 has a given name. When every pin is named the loop does not
    // run.
    for (int n = static_cast<int>(given) + 1; n <= count; ++n) {
      const std::string label = UnnamedLabel(input, n);
      if (seen.count(label)) {
        return "the pin name '" + label + "' is given to another pin, but " +
               (input ? "input " : "output ") + std::to_string(n) +
               ", which the names leave out, is called so";
      }
    }
    return {};
  };
  // This needs seen complete, since the clashing name may stand in either list.
  if (std::string problem = leftOut(true, pins.inputs.size(), part.inputs); !problem.empty()) {
    return problem;
  }
  return leftOut(false, pins.outputs.size(), part.outputs);
}

}  // namespace korvex::readback
