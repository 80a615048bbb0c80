// The design data of korvex: the stored design text with its line tables,
// the results of the design header and the pin table. One Design is owned
// by the top level for the whole run and handed to every stage by
// reference; a new pass overwrites what it fills, and the operations only
// read it. Lines, columns, positions and table entries count from 1, so
// every table has one unused element 0.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace korvex {

// The limits of a design, which the store's tables are sized by.
constexpr int kMaxChars = 9999;   // characters of design text
constexpr int kMaxLines = 250;    // stored design lines
constexpr int kLineColumns = 80;  // columns taken of a design line
constexpr int kSignificantColumns = kLineColumns - 1;  // the 80th is always dropped
constexpr int kNameLength = 8;    // characters of a stored name
constexpr int kNameSlots = 24;    // entries of a name table
constexpr int kLevelCount = 12;   // entries of a level vector
constexpr int kFirstOutputSlot = 13;  // output k is slot 12 + k

// A stored name: right-aligned, blank-filled on the left.
using Name = std::array<char, kNameLength>;
// A name table and its polarity flags (true = written without '/'),
// entries 1 to 24.
using NameTable = std::array<Name, kNameSlots + 1>;
using PolarityTable = std::array<bool, kNameSlots + 1>;
// Level characters 'L' or 'H' (blank where a level is unset), entries 1 to 12.
using Levels = std::array<char, kLevelCount + 1>;

// A place in the design file as the file has it: line and column from 1,
// a TAB counting as one column, as the loader reads it; line 0 stands for
// no place.
struct TextPlace {
  int line = 0;
  int column = 0;
};

// The design text store, filled by LoadDesign.
struct DesignStore {
  std::array<char, kMaxChars + 1> text{};              // positions 1..9999
  std::array<int16_t, kMaxLines + 1> lineOffset{};      // lines 1..250
  std::array<int16_t, kMaxLines + 1> lineLength{};
  int16_t lineCount = 0;          // lines stored
  int16_t charCount = 0;          // characters stored, separators included
  int16_t functionTableLine = 0;  // first FUNCTION TABLE line, 0 = none
  int16_t descriptionLine = 0;    // first DESCRIPTION line, 0 = none
  // The file's full size as read, beyond what the store could hold; the
  // summary line shows these, and a design that exceeded a limit is
  // never assembled.
  long totalLines = 0;
  long totalChars = 0;
  bool tooManyChars = false;
  bool tooManyLines = false;
  // Where each stored line stands in the file, for diagnostics: the file
  // line of its first character and the file columns before it (a form
  // feed or NUL bytes the loader skipped); and the file line of the first
  // line that exceeded a limit.
  std::array<int32_t, kMaxLines + 1> fileLine{};
  std::array<int32_t, kMaxLines + 1> fileColumnsBefore{};
  long firstLineBeyond = 0;
  // The design file as its user named it (empty for text loaded from
  // memory); the hardware-description formats are named after it.
  std::string fileName;
};

// A place in the stored text: stored line and column, from 1.
struct StoredPlace {
  int16_t line = 0;
  int16_t column = 0;
};

// The file place of a stored place (line 0 for none that is stored).
inline TextPlace FilePlace(const DesignStore& store, StoredPlace place) {
  if (place.line < 1 || place.line > store.lineCount || place.line > kMaxLines) {
    return TextPlace{};
  }
  return TextPlace{store.fileLine[place.line],
                   std::max<int>(place.column, 1) + store.fileColumnsBefore[place.line]};
}

// The design error that stopped the reading of the design header.
enum class HeaderFault : uint8_t {
  kNone,
  kNoPartType,   // no "KVR" outside comments
  kPartType,     // a "KVR" that no counts follow
  kNoPinLists,   // no lone '.' from line 5 on
  kInputList,    // more input names than the part has, or no closing '.'
  kOutputList,   // more output names than the part has before the equations
};

// The pin table and the counts that the design header gives.
struct DesignHeader {
  int16_t inputCount = 0;         // 5, 8, 9, 10, 11 or 12
  int16_t outputCount = 0;        // 4 or 8
  char typeLetter = 'P';          // P or R: named in the part type, alike otherwise
  int16_t inputsListed = 0;       // names in the input pin list
  int16_t outputsListed = 0;      // names in the output pin list
  int16_t equationStartLine = 0;  // where the equations begin
  NameTable pinNames = InitialPinNames();
  PolarityTable pinPolarity{};
  // Where the header's parts stand, for diagnostics: the part type's
  // "KVR", every name read into the pin table, and what stopped the
  // reading of the header, and where.
  StoredPlace partTypePlace;
  std::array<StoredPlace, kNameSlots + 1> pinPlace{};
  HeaderFault fault = HeaderFault::kNone;
  StoredPlace faultPlace;
  // The output pin list ended at the first equation's '=' or ':=' (not at
  // a lone '.' or after a full list).
  bool outputsEndAtEquation = false;

  // Slots that no pin list has filled hold 8 NUL characters, which no
  // scanned name can equal.
  static NameTable InitialPinNames() {
    NameTable table;
    for (Name& name : table) name.fill('\0');
    return table;
  }
};

// Everything the top level owns about the design of this pass.
struct Design {
  DesignStore store;
  DesignHeader header;
};

}  // namespace korvex
