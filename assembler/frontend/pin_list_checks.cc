// The warnings about the pin lists.
#include "assembler/frontend/pin_list_checks.h"

#include <string_view>

#include "assembler/language/pin_labels.h"
#include "assembler/language/scanner.h"

namespace korvex {
namespace {

// Both endings follow "; " at the close of a warning, so they begin in lower case and carry no
// full stop.
constexpr const char* kEndOutputs =
    "end the output pin list with one more word that names no pin, such as END, and a lone "
    "'.' at the start of the next line";
constexpr const char* kEndInputs =
    "the input pin list ends at its last input, before the lone '.' of the output pin list";

// The name read into a slot as the design writes it, all its characters
// (the pin table keeps the last 8 of them).
std::string WrittenName(const DesignStore& store, StoredPlace place, const Name& stored) {
  std::string written;
  if (place.line >= 1 && place.line <= store.lineCount) {
    // Column c of a line lies at its offset + c. The end takes in the blank that closes each
    // stored line, so a name cannot run on into the next line.
    const int start = store.lineOffset[place.line] + place.column;
    const int end = store.lineOffset[place.line] + store.lineLength[place.line];
    for (int p = start; p <= end; ++p) {
      const char c = StoredChar(store, p);
      if (std::string_view(" ,*+()=;.:").find(c) != std::string_view::npos) break;
      written += c;
    }
  }
  const std::string kept = TrimmedName(stored);
  // The text counts only when it ends in the kept name: for ADDRESS10, 9 characters, the table
  // keeps DDRESS10, and the comparison starts at index 1.
  const bool same = written.size() >= kept.size() &&
                    written.compare(written.size() - kept.size(), kept.size(), kept) == 0;
  return same && !written.empty() ? written : kept;
}

}  // namespace

// Goes through the slots in order and gives each at most one warning. A listed name is tested for
// repetition before it is tested as a layout word, so a repeated layout word is reported as a
// repeat.
void CheckPinLists(const Design& design, const std::array<bool, kLevelCount + 1>& driven,
                   const std::string& withoutEquation, Diagnostics& diagnostics) {
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  const SlotRoles roles = PinSlotRoles(header);
  for (int slot = 1; slot <= kNameSlots; ++slot) {
    const SlotRole& role = roles[slot];
    if (!role.listed && !role.endWord) continue;
    const bool input = slot < kFirstOutputSlot;
    const std::string name = WrittenName(store, header.pinPlace[slot], header.pinNames[slot]);
    const TextPlace place = FilePlace(store, header.pinPlace[slot]);
    const std::string list = input ? "input pin list" : "output pin list";
    const std::string end = input ? kEndInputs : kEndOutputs;
    if (role.listed) {
      if (role.repeats != 0) {
        diagnostics.Warning(place, name + " repeats " + SlotText(role.repeats) + ": the " + list +
                                       " took it in as " + SlotText(slot) +
                                       ", which no name reaches (a name stands for its lowest "
                                       "pin); " + end);
      } else if (role.keyword) {
        diagnostics.Warning(place, name + " is a word of the design file's layout, not a pin: "
                                          "the " + list + " took it in as " + SlotText(slot) +
                                          "; " + end);
      }
      continue;
    }

    // The word that ended the output list before it was full.
    const int output = slot - kLevelCount;
    // repeats holds the slot that already has this name, or 0. A name stands for its lowest pin,
    // so no equation reaches a repeated end word's slot.
    const bool reached = role.repeats == 0;
    if (header.outputsEndAtEquation) {
      // A new name makes the equation drive this very slot. A repeated one belongs to an earlier
      // slot, so the warning is only that the list was cut short.
      if (reached && !name.empty()) {
        // An undeclared name: its equation drives an output that no pin
        // list declares.
        diagnostics.Warning(
            place, name + " is not a declared pin: the output pin list took it in as output " +
                       std::to_string(output) + ", which its equation drives; " +
                       (withoutEquation.empty() ? std::string("every declared output has an equation")
                                                : "no equation for " + withoutEquation) +
                       "; " + end);
      } else {
        diagnostics.Warning(place, name + ", the first equation's left side, ended the output "
                                          "pin list before it was full and took the slot of " +
                                          SlotText(slot) + " (" + SlotText(role.repeats) +
                                          " has that name); " + end);
      }
      continue;
    }
    const bool writes = reached && driven[output];
    // An END that is neither repeated nor driven gets no warning. A layout word, a repeated name
    // or a driven slot goes on to the text below.
    if (!role.keyword && reached && !writes) continue;  // the way a short list ends
    std::string text = name + ", the word before the lone '.' that ends the output pin list, "
                              "is no output of the list but took the slot of " + SlotText(slot);
    // These reasons can add up, but the last two exclude each other, since writes requires
    // reached.
    if (role.keyword) text += " (" + name + " is a word of the design file's layout)";
    if (!reached) text += " (" + SlotText(role.repeats) + " has that name)";
    if (writes) text += ", which an equation drives";
    diagnostics.Warning(place, text + "; " + end);
  }
}

std::string UncountedEndWord(const Design& design, const FunctionTable& table) {
  const DesignHeader& header = design.header;
  const int slot = EndWordSlot(header);
  if (slot == 0 || header.outputsEndAtEquation) return {};
  bool named = table.refusedPin == slot;
  // Columns count from 1 and the loop stops before columnCount: a count of 4 tests columns 1 to 3.
  for (int k = 1; k < table.columnCount && k <= kNameSlots; ++k) named = named || table.columnPin[k] == slot;
  if (!named) return {};
  return WrittenName(design.store, header.pinPlace[slot], header.pinNames[slot]);
}

}  // namespace korvex
