// The part type and the pin lists.
#include "assembler/frontend/design_header.h"

#include <string>

#include "assembler/engine/scanner.h"

namespace korvex {

namespace {

int PositionOf(const DesignStore& store, const Cursor& cursor) {
  return store.lineOffset[cursor.line] + cursor.column;
}

// The counts spelled from position p on, or false for an invalid type.
bool DecodeCounts(const DesignStore& store, int p, DesignHeader& header) {
  int inputs = 0;
  int letter = p + 1;
  switch (StoredChar(store, p)) {
    case '5': inputs = 5; break;
    case '8': inputs = 8; break;
    case '9': inputs = 9; break;
    case '1':
      letter = p + 2;
      switch (StoredChar(store, p + 1)) {
        case '0': inputs = 10; break;
        case '1': inputs = 11; break;
        case '2': inputs = 12; break;
        default: return false;
      }
      break;
    default:
      return false;
  }
  const char type = StoredChar(store, letter);
  if (type != 'P' && type != 'R') return false;
  int outputs = 0;
  switch (StoredChar(store, letter + 1)) {
    case '4': outputs = 4; break;
    case '8': outputs = 8; break;
    default: return false;
  }
  header.inputCount = static_cast<int16_t>(inputs);
  header.outputCount = static_cast<int16_t>(outputs);
  return true;
}

void WritePartTypeMessage(const std::string& shown, platform::Sink& console) {
  console.Write("\nKVR PART TYPE KVR" + shown + " IS INCORRECT\r\n");
}

void WriteTooManyInputs(platform::Sink& console) {
  console.Write("\n*** TOO MANY PIN NAMES IN INPUT PIN LIST ***\r\n\r\n");
}

void WriteTooManyOutputs(platform::Sink& console) {
  console.Write("\n*** TOO MANY PIN NAMES IN OUTPUT PIN LIST ***\r\n\r\n");
}

}  // namespace

bool DecodePartType(const DesignStore& store, DesignHeader& header, platform::Sink& console) {
  // Line 1, column 1 is tested before the first advance, so a ';' there
  // does not hide the rest of line 1 from the search.
  Cursor cursor{1, 1};
  ScanFlags flags;
  for (;;) {
    if (AtEndOfText(store, cursor)) {
      WritePartTypeMessage("    ", console);
      return false;
    }
    const int at = PositionOf(store, cursor);
    if (StoredChar(store, at) == 'K' && StoredChar(store, at + 1) == 'V' &&
        StoredChar(store, at + 2) == 'R') {
      const int p = at + 3;
      if (DecodeCounts(store, p, header)) return true;
      std::string shown;
      for (int k = 0; k < 4; ++k) shown += StoredChar(store, p + k);
      WritePartTypeMessage(shown, console);
      return false;
    }
    AdvanceCursor(store, cursor, flags);
  }
}

bool ReadPinLists(const DesignStore& store, DesignHeader& header, platform::Sink& console) {
  NameTable scratchName{};
  PolarityTable scratchPolarity{};
  constexpr int kScratch = 1;

  Cursor cursor{0, 5};
  ScanFlags flags;
  do {
    AdvanceCursor(store, cursor, flags);
    if (AtEndOfText(store, cursor)) {
      WriteTooManyInputs(console);
      return false;
    }
  } while (!flags.period);

  // The '.' and the symbol after it, which is not kept.
  ReadName(store, scratchPolarity, scratchName, kScratch, cursor, flags);
  if (AtEndOfText(store, cursor)) {
    WriteTooManyInputs(console);
    return false;
  }

  bool inputsComplete = false;
  for (int i = 1; i <= header.inputCount; ++i) {
    ReadName(store, header.pinPolarity, header.pinNames, i, cursor, flags);
    header.inputsListed = static_cast<int16_t>(i);
    if (flags.period) {
      inputsComplete = true;
      break;
    }
    if (AtEndOfText(store, cursor)) break;
  }
  if (!inputsComplete) {
    WriteTooManyInputs(console);
    return false;
  }

  ReadName(store, scratchPolarity, scratchName, kScratch, cursor, flags);
  if (AtEndOfText(store, cursor)) {
    WriteTooManyOutputs(console);
    return false;
  }

  // The list ends at a lone '.' or at the first equation's left side; the
  // equations then begin on the line where that name begins, even when its
  // '=' stands on a later line.
  header.outputsListed = 0;
  Cursor nameStart;
  bool outputsComplete = false;
  for (int k = 1; k <= header.outputCount; ++k) {
    ReadName(store, header.pinPolarity, header.pinNames, 12 + k, cursor, flags, &nameStart);
    if (flags.period || flags.equals || flags.colonEquals) {
      outputsComplete = true;
      break;
    }
    if (AtEndOfText(store, cursor)) {
      WriteTooManyOutputs(console);
      return false;
    }
    header.outputsListed = static_cast<int16_t>(k);
  }
  if (!outputsComplete) {
    ReadName(store, scratchPolarity, scratchName, kScratch, cursor, flags, &nameStart);
    if (!(flags.period || flags.equals || flags.colonEquals || flags.comma)) {
      WriteTooManyOutputs(console);
      return false;
    }
  }
  header.equationStartLine =
      (flags.equals || flags.colonEquals) ? nameStart.line : cursor.line;
  return true;
}

}  // namespace korvex
