// The checks of the batch mode and the wording of their diagnostics.
#include "assembler/frontend/design_checks.h"

#include <array>
#include <string>

#include "assembler/engine/prepared_equations.h"
#include "assembler/frontend/pin_list_checks.h"
#include "assembler/language/design_loader.h"
#include "assembler/language/pin_labels.h"
#include "assembler/outputs/function_table.h"

namespace korvex {

namespace {

// Puts into words what loading, header reading, equation preparation and the simulation recorded,
// and adds it to the caller's Diagnostics in the order it is found. CheckDesignAccepted is the
// gate: the other two checks rely on a complete header and on the line of the function table, so
// they belong after it has returned true. CheckEquations reads image.equations as they stand, so
// these must be prepared before the call. CheckFunctionTable needs no image and reads the table
// from the design itself. Places are kept as stored line and column, and FilePlace turns them into
// places of the design file.
constexpr const char* kPartTypeRule =
    "KVR, the number of inputs (5, 8, 9, 10, 11 or 12), P or R, and the number of "
    "outputs (4 or 8), as in KVR8P4";

// The part type as written: from its "KVR" up to the next blank.
std::string WrittenPartType(const DesignStore& store, StoredPlace place) {
  std::string text;
  // lineOffset is the position just before the line's first character and columns count from 1, so
  // an offset of 80 and column 5 give text[85].
  const int start = store.lineOffset[place.line] + place.column;
  // Positions in the text count from 1, which makes charCount itself the last valid one. The limit
  // of 12 characters keeps a long run without a blank out of the message.
  for (int p = start; p < start + 12 && p <= store.charCount; ++p) {
    // A ';' ends the type as well: "KVR7P4;X" is shown as KVR7P4.
    if (store.text[p] == ' ' || store.text[p] == ';') break;
    text += store.text[p];
  }
  return text;
}

}  // namespace

bool CheckDesignAccepted(const Design& design, Diagnostics& diagnostics) {
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  // This comes first and returns at once, because a keyword that seems to be missing may only lie
  // beyond the part that was stored.
  if (DesignTruncated(store)) {
    diagnostics.Error(TextPlace{static_cast<int>(store.firstLineBeyond), 1},
                      "design too long: " + std::to_string(store.totalChars) +
                          " characters in " + std::to_string(store.totalLines) +
                          " lines, where a design holds at most " + std::to_string(kMaxChars) +
                          " characters and " + std::to_string(kMaxLines) + " lines");
    return false;
  }
  // Both keywords are tested before returning, so a design that lacks both gets two errors in one
  // run.
  bool accepted = true;
  if (store.functionTableLine == 0) {
    diagnostics.Error(TextPlace{}, "no FUNCTION TABLE line: the function table begins with "
                                   "a line that starts with FUNCTION TABLE in column 1");
    accepted = false;
  }
  if (store.descriptionLine == 0) {
    diagnostics.Error(TextPlace{}, "no DESCRIPTION line: the description begins with a "
                                   "line that starts with DESCRIPTION in column 1");
    accepted = false;
  }
  // The header fault is left unreported while a keyword is missing.
  if (!accepted) return false;

  const TextPlace place = FilePlace(store, header.faultPlace);
  // Only kNone accepts the design; each fault breaks out to the final return false. The two faults
  // about something absent have no place to show, so they pass an empty TextPlace instead of the
  // fault's place.
  switch (header.fault) {
    case HeaderFault::kNone:
      return true;
    case HeaderFault::kNoPartType:
      diagnostics.Error(TextPlace{}, std::string("no part type: the head of the design "
                                                 "names one: ") + kPartTypeRule);
      break;
    case HeaderFault::kPartType:
      diagnostics.Error(place, "part type " + WrittenPartType(store, header.faultPlace) +
                                   " is incorrect: a part type is " + kPartTypeRule);
      break;
    case HeaderFault::kNoPinLists:
      diagnostics.Error(TextPlace{}, "no pin lists: from line 5 on, a lone '.' and one "
                                     "word begin the input pin list");
      break;
    case HeaderFault::kInputList:
      diagnostics.Error(place, "input pin list: more names than the " +
                                   std::to_string(header.inputCount) +
                                   " inputs of the part type, or no lone '.' after the "
                                   "last input");
      break;
    case HeaderFault::kOutputList:
      diagnostics.Error(place, "output pin list: more names than the " +
                                   std::to_string(header.outputCount) +
                                   " outputs of the part type before the first equation "
                                   "or a lone '.'");
      break;
  }
  return false;
}

void CheckEquations(const Design& design, const DesignImage& image, Diagnostics& diagnostics) {
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  const PreparedEquations& prepared = image.equations;
  for (const NamePlace& unknown : prepared.unknownNames) {
    // A name that is blank after trimming stands for an equation that stopped where a name was
    // due, which needs a wording without the name.
    const std::string name = TrimmedName(unknown.name);
    diagnostics.Error(FilePlace(store, unknown.place),
                      name.empty() ? std::string("an equation ends without its last name")
                                   : "unknown name " + name + ": no pin of the design has this name");
  }

  for (const NamePlace& output : prepared.outputOperands) {
    diagnostics.Warning(FilePlace(store, output.place),
                        "output " + TrimmedName(output.name) +
                            " read in an equation: an output always reads L there (the "
                            "device has no feedback)");
  }
  for (const NamePlace& input : prepared.inputTargets) {
    diagnostics.Warning(FilePlace(store, input.place),
                        "equation for input " + TrimmedName(input.name) +
                            ": an input takes no equation, it has no effect");
  }

  for (const PreparedEquations::BooleanOperator& op : prepared.booleanOperatorsInArithmetic) {
    // The place is that of the name before the operator, not of the operator itself.
    diagnostics.Warning(FilePlace(store, op.after.place),
                        std::string("'") + op.written + "' after " + TrimmedName(op.after.name) +
                            " ends the expression: in a design with an arithmetic equation (a "
                            "list of outputs) every equation is read in the arithmetic form, "
                            "which has no Boolean operators");
  }

  // The outputs that an equation stores into.
  std::array<bool, kLevelCount + 1> driven{};
  // Only the list that belongs to the form of the design is consulted. The entries are indexed by
  // output number, and the loops below read them from 1.
  if (prepared.arithmetic) {
    for (const PreparedDestination& d : prepared.destinations) driven[d.output] = true;
  } else {
    for (const BooleanEquation& e : prepared.equations) driven[e.output] = true;
  }
  // The declared outputs without one; a listed name that names no pin
  // (a repeated name, a word of the layout) is warned about as such.
  const SlotRoles roles = PinSlotRoles(header);
  // Output k has its name in slot kFirstOutputSlot - 1 + k, the slot that ReadPinLists fills as 12
  // + k.
  auto declared = [&](int k) { return roles[kFirstOutputSlot - 1 + k].Named(); };
  std::string withoutEquation;
  // The bound is the number of names listed, not the outputs of the part type. With KVR8P4 and two
  // names before the first equation, outputsListed is 2 and outputs 3 and 4 are not looked at.
  for (int k = 1; k <= header.outputsListed; ++k) {
    if (driven[k] || !declared(k)) continue;
    const std::string name = TrimmedName(header.pinNames[kFirstOutputSlot - 1 + k]);
    withoutEquation += (withoutEquation.empty() ? "" : ", ") + name;
  }

  // The joined names, such as "F2, F4", must be complete before this call, which is why the
  // outputs are gone through twice. Whatever it reports stands ahead of the plain warnings below,
  // since Diagnostics keeps the order of adding.
  CheckPinLists(design, driven, withoutEquation, diagnostics);
  for (int k = 1; k <= header.outputsListed; ++k) {
    const int slot = kFirstOutputSlot - 1 + k;
    if (driven[k] || !declared(k)) continue;
    diagnostics.Warning(FilePlace(store, header.pinPlace[slot]),
                        "output " + TrimmedName(header.pinNames[slot]) + " has no equation");
  }
}

void CheckFunctionTable(const Design& design, Diagnostics& diagnostics) {
  // The result carries the expected and computed levels of each vector, and apart from them the
  // reason why reading stopped, so one table can yield both differences and a stop error.
  const FunctionTable table = ReadFunctionTable(design);
  const DesignStore& store = design.store;
  const DesignHeader& header = design.header;
  // The differences of the vectors before a bad symbol count too.
  for (const FunctionTableVector& vector : table.vectors) {
    for (int k = 1; k <= table.columnCount; ++k) {
      if (!Differs(table, vector, k)) continue;
      const int pin = table.columnPin[k];
      // Output pins follow the kLevelCount input slots, so pin kLevelCount + 1 is output 1. The
      // levels are indexed by that output number, so the subtraction needs a column that holds an
      // output pin.
      const int output = pin - kLevelCount;
      const StoredPlace place{static_cast<int16_t>(vector.symbolLine[k]),
                              static_cast<int16_t>(vector.symbolColumn[k])};
      diagnostics.Error(FilePlace(store, place),
                        "function table vector " + std::to_string(vector.number) + ": pin " +
                            TrimmedName(header.pinNames[pin]) + " expected " +
                            vector.expected[output] + ", computed " + vector.computed[output]);
    }
  }
  const TextPlace stopPlace = FilePlace(store, table.stopPlace);
  switch (table.stop) {
    case TableStop::kNone:
      break;
    case TableStop::kNoTable:
      // No stop place is used here; the error points at the FUNCTION TABLE line, which is nonzero
      // once CheckDesignAccepted has passed the design.
      diagnostics.Error(FilePlace(store, StoredPlace{store.functionTableLine, 1}),
                        "function table without a rule: its pin list ends at a line that "
                        "begins with '-', then one vector per line and another such line");
      break;
    case TableStop::kUnmatchedPin:
      diagnostics.Error(stopPlace, "function table pin list: " +
                                       TrimmedName(table.unmatchedName) +
                                       " is no pin of the design");
      break;
    case TableStop::kTooManyPins: {
      // An empty word means that there is nothing to explain, and the hint is then left out of the
      // message.
      const std::string endWord = UncountedEndWord(design, table);
      diagnostics.Error(stopPlace,
                        "function table pin list: more names than the " +
                            std::to_string(header.inputsListed + header.outputsListed) +
                            " pins of the pin lists" +
                            (endWord.empty() ? std::string()
                                             : "; " + endWord +
                                                   ", the word before the lone '.' that ends "
                                                   "the output pin list, is not one of them"));
      break;
    }
    case TableStop::kBadSymbol: {
      // Slots below kFirstOutputSlot are inputs. The wording differs because X is a choice for an
      // input but not for an output.
      const bool input = table.refusedPin < kFirstOutputSlot;
      diagnostics.Error(stopPlace, "function table vector " +
                                       std::to_string(table.vectors.size() + 1) +
                                       ": symbol '" + table.refusedSymbol + "' for " +
                                       TrimmedName(header.pinNames[table.refusedPin]) +
                                       (input ? " is not L, H or X" : " is not L or H"));
      break;
    }
  }
}

}  // namespace korvex
