// Which pins the pin lists name, and the one rule by which every report
// labels the pins of a part (verify lines, the Verilog module and
// testbench, the value change dump, recovered designs).
//
// The header reader keeps every name it reads in the pin table, but not
// every name it reads names a pin: the word that ends an output list
// shorter than the part (the first equation's left side, or the word
// before a lone '.') takes the next output's slot without being counted;
// a name that repeats a lower slot's reaches only that lower slot; and a
// word of the design file's own layout (EQUATIONS, say) is no pin name.
// Such a pin, like a pin that no list names, is labelled I<i> or O<k>.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/design/design.h"

namespace korvex {

// A name as the pin table stores it, without its blank fill.
std::string TrimmedName(const Name& name);

// text as the pin table stores a name: its last 8 characters,
// right-aligned and blank-filled.
Name StoredName(std::string_view text);

// What the pin lists made of one slot of the pin table.
struct SlotRole {
  bool listed = false;   // counted by its pin list
  bool endWord = false;  // the word that ended the output list before it was full
  int repeats = 0;       // the lowest slot that holds the same name, 0 for none
  bool keyword = false;  // one of the words of the design file's layout
  // The pin list names the pin: listed, reached by its name, no keyword.
  bool Named() const { return listed && repeats == 0 && !keyword; }
};
using SlotRoles = std::array<SlotRole, kNameSlots + 1>;

// The roles of the slots of the part's inputs (1..inputCount) and outputs
// (13..12 + outputCount); the other slots keep the empty role.
SlotRoles PinSlotRoles(const DesignHeader& header);

// The slot of the word that ended the output list before it was full, or
// 0 when the list holds as many names as the part has outputs.
int EndWordSlot(const DesignHeader& header);

// The words that head the parts of a design file (INPUTS, OUTPUTS,
// EQUATIONS, FUNCTION, TABLE, DESCRIPTION), compared as the pin table
// compares names: by their last 8 characters.
bool LayoutKeyword(const Name& name);

// "input 3" or "output 8" for a slot of the pin table.
std::string SlotText(int slot);

// The label of one pin. A named pin carries its name (without the '/' it
// was declared with, which polarity records); any other pin is I<i> or
// O<k>, with _2, _3 ... appended when a named pin of the part carries
// that name already, so that no two pins of a part share a label.
struct PinLabel {
  std::string name;
  bool named = false;
  bool polarity = true;  // a named pin declared without '/'
};
struct PartLabels {
  std::vector<PinLabel> inputs;   // input i at i - 1
  std::vector<PinLabel> outputs;  // output k at k - 1
};

// The rule itself: given is the name of each pin, polarity beside it
// (empty for a pin without a name; a pin beyond the list has none).
struct GivenPin {
  std::string name;
  bool polarity = true;
};
PartLabels LabelPins(int inputs, int outputs, const std::vector<GivenPin>& inputNames,
                     const std::vector<GivenPin>& outputNames);

// The labels of a design's pins.
PartLabels LabelDesignPins(const DesignHeader& header);

// The label as the pin lists write it: "/G2" for a named pin declared
// with '/', else the name.
std::string WrittenLabel(const PinLabel& label);

// The label an unnamed pin gets before the rule makes it unique: I<i> or
// O<k>.
std::string UnnamedLabel(bool input, int index);

}  // namespace korvex
