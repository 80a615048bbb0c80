// The roles of the pin table's slots and the labels of the pins.
#include "assembler/language/pin_labels.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace korvex {

// Judges the slots of the pin table and turns the result into labels for a part's pins.
// PinSlotRoles marks each slot of the part, LabelDesignPins passes on just the names whose role is
// Named, and LabelPins generates the other labels around them. Names are compared in stored form,
// fill included, so plain text has to go through StoredName first.
Name StoredName(std::string_view text) {
  Name name;
  name.fill(' ');
  // The front is cut, not the end: DESCRIPTION is stored as CRIPTION.
  if (text.size() > name.size()) text.remove_prefix(text.size() - name.size());
  std::copy(text.begin(), text.end(), name.end() - static_cast<long>(text.size()));
  return name;
}

std::string TrimmedName(const Name& name) {
  std::string text;
  for (char c : name) {
    // Blanks and NULs are dropped wherever they stand, so a slot holding nothing else gives an
    // empty string.
    if (c != ' ' && c != '\0') text += c;
  }
  return text;
}

bool LayoutKeyword(const Name& name) {
  for (std::string_view word :
       {"INPUTS", "OUTPUTS", "EQUATIONS", "FUNCTION", "TABLE", "DESCRIPTION"}) {
    if (name == StoredName(word)) return true;
  }
  return false;
}

int EndWordSlot(const DesignHeader& header) {
  const int outputs = std::clamp<int>(header.outputCount, 0, kLevelCount);
  // With 8 outputs and 3 listed, the end word is in slot 13 + 3 = 16. A full list, or a count out
  // of range, has none.
  if (header.outputsListed < 0 || header.outputsListed >= outputs) return 0;
  return kFirstOutputSlot + header.outputsListed;
}

SlotRoles PinSlotRoles(const DesignHeader& header) {
  SlotRoles roles{};
  const int inputs = std::clamp<int>(header.inputCount, 0, kLevelCount);
  const int outputs = std::clamp<int>(header.outputCount, 0, kLevelCount);
  const int endWord = EndWordSlot(header);
  auto fill = [&](int slot, bool listed) {
    SlotRole& role = roles[slot];
    role.listed = listed;
    role.endWord = slot == endWord;
    // A slot past the list that is not the end word keeps the empty role, whatever name it holds.
    if (!listed && !role.endWord) return;
    const Name& name = header.pinNames[slot];
    // The search runs upward and stops at the first match, so repeats is the lowest slot. For an
    // output it covers the input slots too, since both share one name space.
    for (int lower = 1; lower < slot && role.repeats == 0; ++lower) {
      if (header.pinNames[lower] == name) role.repeats = lower;
    }
    role.keyword = LayoutKeyword(name);
  };
  for (int i = 1; i <= inputs; ++i) fill(i, i <= header.inputsListed);
  for (int k = 1; k <= outputs; ++k) fill(kLevelCount + k, k <= header.outputsListed);
  return roles;
}

std::string SlotText(int slot) {
  return slot < kFirstOutputSlot ? "input " + std::to_string(slot)
                                 : "output " + std::to_string(slot - kLevelCount);
}

std::string UnnamedLabel(bool input, int index) {
  return (input ? "I" : "O") + std::to_string(index);
}

PartLabels LabelPins(int inputs, int outputs, const std::vector<GivenPin>& inputNames,
                     const std::vector<GivenPin>& outputNames) {
  PartLabels labels;
  // Names given to inputs and outputs alike; both lists must be taken in before fillIn runs, or a
  // generated input label could equal an output's name.
  std::set<std::string> named;
  auto take = [&](std::vector<PinLabel>& list, int count, const std::vector<GivenPin>& given) {
    for (int n = 0; n < count; ++n) {
      PinLabel label;
      if (n < static_cast<int>(given.size()) && !given[n].name.empty()) {
        label = {given[n].name, true, given[n].polarity};
        named.insert(label.name);
      }
      list.push_back(label);
    }
  };
  take(labels.inputs, inputs, inputNames);
  take(labels.outputs, outputs, outputNames);
  auto fillIn = [&](std::vector<PinLabel>& list, bool input) {
    for (size_t n = 0; n < list.size(); ++n) {
      if (list[n].named) continue;
      const std::string base = UnnamedLabel(input, static_cast<int>(n) + 1);
      std::string name = base;
      // If an output is named I3 and input 3 has no name, the input becomes I3_2. Generated labels
      // need not enter the set: their bases differ and contain no underscore, so they cannot meet
      // each other.
      for (int copy = 2; named.count(name) != 0; ++copy) name = base + "_" + std::to_string(copy);
      list[n].name = name;
    }
  };
  fillIn(labels.inputs, true);
  fillIn(labels.outputs, false);
  return labels;
}

PartLabels LabelDesignPins(const DesignHeader& header) {
  const SlotRoles roles = PinSlotRoles(header);
  const int inputs = std::clamp<int>(header.inputCount, 0, kLevelCount);
  const int outputs = std::clamp<int>(header.outputCount, 0, kLevelCount);
  auto given = [&](int first, int count) {
    std::vector<GivenPin> pins;
    for (int slot = first; slot < first + count; ++slot) {
      if (roles[slot].Named()) {
        pins.push_back({TrimmedName(header.pinNames[slot]), header.pinPolarity[slot]});
      } else {
        // The empty entry holds the pin's place; without it later names would move to the wrong
        // pins.
        pins.push_back({});
      }
    }
    return pins;
  };
  return LabelPins(inputs, outputs, given(1, inputs), given(kFirstOutputSlot, outputs));
}

std::string WrittenLabel(const PinLabel& label) {
  return label.named && !label.polarity ? "/" + label.name : label.name;
}

}  // namespace korvex
