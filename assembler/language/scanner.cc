// The lexer and name scanner: Advance, ReadName and FindPin over the
// stored design text. No scan reads outside the stored text: past the last
// stored line the cursor rests at column 0 of line lineCount + 1, where
// every step finds only blanks.
#include "assembler/language/scanner.h"

#include <string>

namespace korvex {

namespace {

bool OnDelimiter(const ScanFlags& f) {
  return f.period || f.comma || f.star || f.plus || f.colonPlus || f.colonStar ||
         f.dotPlus || f.dotMinus || f.dotStar || f.dotSlash || f.leftParen ||
         f.rightParen || f.equals || f.colonEquals;
}

}  // namespace

void Scanner::RestAtEnd() {
  flags_ = ScanFlags{};
  flags_.blankSkipped = true;
  cursor_.column = 0;
  cursor_.line = static_cast<int16_t>(store_.lineCount + 1);
}

void Scanner::Advance() {
  ScanFlags& flags = flags_;
  Cursor& cursor = cursor_;
  flags.blankSkipped = false;
  if (cursor.line < 1) {
    cursor.line = 1;
    cursor.column = 0;
  }
  if (cursor.line > store_.lineCount) {
    RestAtEnd();
    return;
  }

  // Steps over blanks, line ends and comments to the next significant
  // character.
  char c = ' ';
  for (;;) {
    ++cursor.column;
    if (cursor.column > store_.lineLength[cursor.line] || CharAtCursor() == ';') {
      ++cursor.line;
      cursor.column = 0;
      if (cursor.line > store_.lineCount) {
        RestAtEnd();
        return;
      }
      continue;
    }
    c = CharAtCursor();
    if (c != ' ') break;
    flags.blankSkipped = true;
  }

  flags.period = flags.colonStar = flags.colonPlus = false;
  flags.dotStar = flags.dotSlash = flags.dotPlus = flags.dotMinus = false;
  flags.colonEquals = false;

  // ':' operators: the next stored character is taken as it stands.
  if (c == ':') {
    ++cursor.column;
    const char next = CharAtCursor();
    flags.colonStar = next == '*';
    flags.colonPlus = next == '+';
    flags.colonEquals = next == '=';
    if (flags.colonStar || flags.colonPlus) ++cursor.column;
    c = CharAtCursor();
  }

  // '.' operators, or a lone '.'.
  if (c == '.') {
    ++cursor.column;
    const char next = CharAtCursor();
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
    c = CharAtCursor();
  }

  flags.slash = c == '/';
  flags.comma = c == ',';
  flags.star = c == '*';
  flags.plus = c == '+';
  flags.leftParen = c == '(';
  flags.rightParen = c == ')';
  flags.equals = c == '=';
}

ScannedName Scanner::ReadName() {
  ScannedName read;
  if (OnDelimiter(flags_)) Advance();
  read.polarity = !flags_.slash;
  if (flags_.slash) Advance();
  read.start = cursor_;

  read.name.fill(' ');
  for (;;) {
    for (int k = 0; k + 1 < kNameLength; ++k) read.name[k] = read.name[k + 1];
    read.name[kNameLength - 1] = CharAtCursor();
    Advance();
    // A '/' inside a name belongs to it; everything else ends it.
    if (flags_.blankSkipped || OnDelimiter(flags_)) break;
  }
  return read;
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
