// The lexer and name scanner: AdvanceCursor, ReadName and FindPin over the
// stored design text. No scan reads outside the stored text: past the last
// stored line the cursor rests at column 0 of line LineCount + 1, where
// every step finds only blanks.
#include "assembler/language/scanner.h"

#include <string>

namespace korvex {

namespace {

// The character at the cursor: store.text at lineOffset[line] + column.
// Lines lie one after another, so a column past a line's end reads into
// the next line, as the operators of three characters expect.
char CharAtCursor(const DesignStore& store, const Cursor& cursor) {
  if (cursor.line < 1 || cursor.line > store.lineCount) return ' ';
  return StoredChar(store, store.lineOffset[cursor.line] + cursor.column);
}

void RestAtEnd(const DesignStore& store, Cursor& cursor, ScanFlags& flags) {
  flags = ScanFlags{};
  flags.blankSkipped = true;
  cursor.column = 0;
  cursor.line = static_cast<int16_t>(store.lineCount + 1);
}

}  // namespace

char StoredChar(const DesignStore& store, int position) {
  if (position < 1 || position > store.charCount || position > kMaxChars) return ' ';
  return store.text[position];
}

void AdvanceCursor(const DesignStore& store, Cursor& cursor, ScanFlags& flags) {
  flags.blankSkipped = false;
  if (cursor.line < 1) {
    cursor.line = 1;
    cursor.column = 0;
  }
  if (cursor.line > store.lineCount) {
    RestAtEnd(store, cursor, flags);
    return;
  }

  // Steps over blanks, line ends and comments to the next significant
  // character.
  char c = ' ';
  for (;;) {
    ++cursor.column;
    if (cursor.column > store.lineLength[cursor.line] ||
        CharAtCursor(store, cursor) == ';') {
      ++cursor.line;
      cursor.column = 0;
      if (cursor.line > store.lineCount) {
        RestAtEnd(store, cursor, flags);
        return;
      }
      continue;
    }
    c = CharAtCursor(store, cursor);
    if (c != ' ') break;
    flags.blankSkipped = true;
  }

  flags.period = flags.colonStar = flags.colonPlus = false;
  flags.dotStar = flags.dotSlash = flags.dotPlus = flags.dotMinus = false;
  flags.colonEquals = false;

  // ':' operators: the next stored character is taken as it stands.
  if (c == ':') {
    ++cursor.column;
    const char next = CharAtCursor(store, cursor);
    flags.colonStar = next == '*';
    flags.colonPlus = next == '+';
    flags.colonEquals = next == '=';
    if (flags.colonStar || flags.colonPlus) ++cursor.column;
    c = CharAtCursor(store, cursor);
  }

  // '.' operators, or a lone '.'.
  if (c == '.') {
    ++cursor.column;
    const char next = CharAtCursor(store, cursor);
    flags.dotStar = next == '*';
    flags.dotSlash = next == '/';
    flags.dotPlus = next == '+';
    flags.dotMinus = next == '-';
    if (flags.dotStar || flags.dotSlash || flags.dotPlus || flags.dotMinus) {
      ++cursor.column;
    } else {
      flags.period = true;
      --cursor.column;
    }
    c = CharAtCursor(store, cursor);
  }

  flags.slash = c == '/';
  flags.comma = c == ',';
  flags.star = c == '*';
  flags.plus = c == '+';
  flags.leftParen = c == '(';
  flags.rightParen = c == ')';
  flags.equals = c == '=';
}

namespace {

bool OnDelimiter(const ScanFlags& f) {
  return f.period || f.comma || f.star || f.plus || f.colonPlus || f.colonStar ||
         f.dotPlus || f.dotMinus || f.dotStar || f.dotSlash || f.leftParen ||
         f.rightParen || f.equals || f.colonEquals;
}

}  // namespace

void ReadName(const DesignStore& store, PolarityTable& polarity, NameTable& names,
              int entry, Cursor& cursor, ScanFlags& flags, Cursor* nameStart) {
  const bool validEntry = entry >= 1 && entry <= kNameSlots;
  if (OnDelimiter(flags)) AdvanceCursor(store, cursor, flags);
  if (validEntry) polarity[entry] = !flags.slash;
  if (flags.slash) AdvanceCursor(store, cursor, flags);
  if (nameStart) *nameStart = cursor;

  Name name;
  name.fill(' ');
  for (;;) {
    for (int k = 0; k + 1 < kNameLength; ++k) name[k] = name[k + 1];
    name[kNameLength - 1] = CharAtCursor(store, cursor);
    AdvanceCursor(store, cursor, flags);
    // A '/' inside a name belongs to it; everything else ends it.
    if (flags.blankSkipped || OnDelimiter(flags)) break;
  }
  if (validEntry) names[entry] = name;
}

int PinSlot(const NameTable& pinNames, const Name& symbol) {
  for (int slot = 1; slot <= kNameSlots; ++slot) {
    if (pinNames[slot] == symbol) return slot;
  }
  return 0;
}

std::string UnmatchedNameMessage(const Name& symbol) {
  std::string message = "\nERROR SYMBOL = ";
  message.append(symbol.begin(), symbol.end());
  message += "\r\n";
  return message;
}

int FindPin(const NameTable& pinNames, const Name& symbol, platform::Sink& console) {
  const int slot = PinSlot(pinNames, symbol);
  if (slot == 0) console.Write(UnmatchedNameMessage(symbol));
  return slot;
}

}  // namespace korvex
