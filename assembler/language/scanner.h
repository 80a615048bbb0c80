// The lexer and name scanner of the design language: a Cursor walks the
// stored design text, AdvanceCursor steps to the next significant
// character and classifies it in ScanFlags, ReadName reads one pin or
// signal name into a name table, FindPin looks a name up in the pin table.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/design/design.h"
#include "platform/files/sink.h"

namespace korvex {

// A scanning position: column and line, both from 1; column 0 stands
// before a line's first character.
struct Cursor {
  int16_t column = 0;
  int16_t line = 0;
};

// What the last scan step stopped on.
struct ScanFlags {
  bool blankSkipped = false;
  bool period = false;
  bool slash = false;
  bool comma = false;
  bool star = false;
  bool plus = false;
  bool colonPlus = false;
  bool colonStar = false;
  bool colonEquals = false;
  bool dotPlus = false;
  bool dotMinus = false;
  bool dotStar = false;
  bool dotSlash = false;
  bool leftParen = false;
  bool rightParen = false;
  bool equals = false;
};

// Moves the cursor to the next significant character and sets all flags
// for it. Past the last stored line the cursor rests at column 0 of line
// lineCount + 1 with only blankSkipped set.
void AdvanceCursor(const DesignStore& store, Cursor& cursor, ScanFlags& flags);

// Reads one name at or just after the cursor into names[entry] and sets
// polarity[entry]; entry is 1 to 24 (any other entry reads into nothing).
// When nameStart is given it receives the position of the name's first
// character (after a leading '/').
void ReadName(const DesignStore& store, PolarityTable& polarity, NameTable& names,
              int entry, Cursor& cursor, ScanFlags& flags,
              Cursor* nameStart = nullptr);

// The stored character at a text position (1 to store.charCount); a blank for
// any position outside the stored text.
char StoredChar(const DesignStore& store, int position);

// The lowest slot (1 to 24) of pinNames equal to symbol, or 0.
int PinSlot(const NameTable& pinNames, const Name& symbol);

// The message about a name that matches no pin.
std::string UnmatchedNameMessage(const Name& symbol);

// PinSlot, after writing the unmatched-name message to the console when
// it is 0.
int FindPin(const NameTable& pinNames, const Name& symbol, platform::Sink& console);

// True when the cursor stands past the last stored line.
inline bool AtEndOfText(const DesignStore& store, const Cursor& cursor) {
  return cursor.line > store.lineCount;
}

}  // namespace korvex
