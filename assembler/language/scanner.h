// The lexer and name scanner of the design language: a Scanner walks the
// stored design text with its cursor, Advance steps to the next
// significant character and classifies it in the scan's flags, ReadName
// reads one pin or signal name; FindPin looks a name up in the pin table.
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

// The stored character at a text position (1 to store.charCount); a blank for
// any position outside the stored text.
inline char StoredChar(const DesignStore& store, int position) {
  if (position < 1 || position > store.charCount || position > kMaxChars) return ' ';
  return store.text[position];
}

// One name as read: its stored characters, its polarity (true when it
// was written without a leading '/') and where its first character
// stands (after the '/').
struct ScannedName {
  Name name{};
  bool polarity = true;
  Cursor start;
};

// One scan of the stored text: its cursor and the flags of the character
// the cursor stands on, which the next step reads. A scan begins with
// Advance, so that the flags describe its first position, or with the
// cursor on a significant character of the same scan.
class Scanner {
 public:
  explicit Scanner(const DesignStore& store, Cursor start = Cursor{})
      : store_(store), cursor_(start) {}

  // Moves the cursor to the next significant character and sets all flags
  // for it. Past the last stored line the cursor rests at column 0 of line
  // lineCount + 1 with only blankSkipped set.
  void Advance();

  // Reads one name at or just after the cursor: a delimiter the cursor
  // stands on is stepped over first, a leading '/' gives polarity false.
  // The cursor is left on the character that ended the name, the flags
  // describe it.
  ScannedName ReadName();

  const Cursor& cursor() const { return cursor_; }
  const ScanFlags& flags() const { return flags_; }
  // Puts the cursor elsewhere in the same text; the flags stay.
  void MoveTo(Cursor cursor) { cursor_ = cursor; }

  // The stored character at the cursor; a blank outside the stored text.
  // Lines lie one after another, so a column past a line's end reads into
  // the next line, as the operators of three characters expect.
  char CharAtCursor() const;

  // True when the cursor stands past the last stored line.
  bool AtEnd() const { return cursor_.line > store_.lineCount; }

 private:
  void RestAtEnd();

  const DesignStore& store_;
  Cursor cursor_;
  ScanFlags flags_;
};

inline char Scanner::CharAtCursor() const {
  if (cursor_.line < 1 || cursor_.line > store_.lineCount) return ' ';
  return StoredChar(store_, store_.lineOffset[cursor_.line] + cursor_.column);
}

// The lowest slot (1 to 24) of pinNames equal to symbol, or 0.
int PinSlot(const NameTable& pinNames, const Name& symbol);

// The message about a name that matches no pin.
std::string UnmatchedNameMessage(const Name& symbol);

// PinSlot, after writing the unmatched-name message to the console when
// it is 0.
int FindPin(const NameTable& pinNames, const Name& symbol, platform::Sink& console);

}  // namespace korvex
