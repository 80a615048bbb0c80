// The part type and the pin lists.
#include "assembler/language/design_header.h"

#include <optional>
#include <string>

#include "assembler/language/part_type.h"
#include "assembler/language/scanner.h"

namespace korvex {

namespace {

StoredPlace PlaceOf(const Cursor& cursor) { return StoredPlace{cursor.line, cursor.column}; }

// Notes the design error that stops the header, and where.
bool Fault(DesignHeader& header, HeaderFault fault, StoredPlace place) {
  header.fault = fault;
  header.faultPlace = place;
  return false;
}

int PositionOf(const DesignStore& store, const Cursor& cursor) {
  return store.lineOffset[cursor.line] + cursor.column;
}

// The four stored characters from position p on, whatever they are
// (separator blanks and the next line included): the most that a part
// type's counts take.
std::string SpelledCounts(const DesignStore& store, int p) {
  std::string spelled;
  for (int k = 0; k < 4; ++k) spelled += StoredChar(store, p + k);
  return spelled;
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
  header.fault = HeaderFault::kNone;
  Scanner scan(store, Cursor{1, 1});
  const Cursor& cursor = scan.cursor();
  for (;;) {
    if (scan.AtEnd()) {
      WritePartTypeMessage("    ", console);
      return Fault(header, HeaderFault::kNoPartType, StoredPlace{});
    }
    const int at = PositionOf(store, cursor);
    if (StoredChar(store, at) == 'K' && StoredChar(store, at + 1) == 'V' &&
        StoredChar(store, at + 2) == 'R') {
      const int p = at + 3;
      header.partTypePlace = PlaceOf(cursor);
      const std::string spelled = SpelledCounts(store, p);
      if (const std::optional<PartType> part = DecodePartCounts(spelled)) {
        header.inputCount = static_cast<int16_t>(part->inputs);
        header.outputCount = static_cast<int16_t>(part->outputs);
        header.typeLetter = part->letter;
        return true;
      }
      WritePartTypeMessage(spelled, console);
      return Fault(header, HeaderFault::kPartType, PlaceOf(cursor));
    }
    scan.Advance();
  }
}

bool ReadPinLists(const DesignStore& store, DesignHeader& header, platform::Sink& console) {
  Scanner scan(store, Cursor{0, 5});
  const Cursor& cursor = scan.cursor();
  const ScanFlags& flags = scan.flags();
  header.fault = HeaderFault::kNone;
  do {
    scan.Advance();
    if (scan.AtEnd()) {
      WriteTooManyInputs(console);
      return Fault(header, HeaderFault::kNoPinLists, StoredPlace{});
    }
  } while (!flags.period);
  const StoredPlace firstPeriod = PlaceOf(cursor);

  // The '.' and the symbol after it, which is not kept.
  scan.ReadName();
  if (scan.AtEnd()) {
    WriteTooManyInputs(console);
    return Fault(header, HeaderFault::kInputList, firstPeriod);
  }

  // A list that stops is reported where the scan stopped, or at its last
  // name when the scan ran off the end of the text.
  auto stopPlace = [&](StoredPlace lastName) {
    return scan.AtEnd() ? lastName : PlaceOf(cursor);
  };
  // Reads the name of a slot of the pin table.
  Cursor nameStart;
  auto readPin = [&](int slot) {
    const ScannedName read = scan.ReadName();
    header.pinNames[slot] = read.name;
    header.pinPolarity[slot] = read.polarity;
    header.pinPlace[slot] = PlaceOf(read.start);
    nameStart = read.start;
  };
  bool inputsComplete = false;
  for (int i = 1; i <= header.inputCount; ++i) {
    readPin(i);
    header.inputsListed = static_cast<int16_t>(i);
    if (flags.period) {
      inputsComplete = true;
      break;
    }
    if (scan.AtEnd()) break;
  }
  if (!inputsComplete) {
    WriteTooManyInputs(console);
    return Fault(header, HeaderFault::kInputList, stopPlace(PlaceOf(nameStart)));
  }

  const StoredPlace secondPeriod = PlaceOf(cursor);
  scan.ReadName();
  if (scan.AtEnd()) {
    WriteTooManyOutputs(console);
    return Fault(header, HeaderFault::kOutputList, secondPeriod);
  }

  // The list ends at a lone '.' or at the first equation's left side; the
  // equations then begin on the line where that name begins, even when its
  // '=' stands on a later line.
  header.outputsListed = 0;
  bool outputsComplete = false;
  for (int k = 1; k <= header.outputCount; ++k) {
    readPin(12 + k);
    if (flags.period || flags.equals || flags.colonEquals) {
      outputsComplete = true;
      break;
    }
    if (scan.AtEnd()) {
      WriteTooManyOutputs(console);
      return Fault(header, HeaderFault::kOutputList, PlaceOf(nameStart));
    }
    header.outputsListed = static_cast<int16_t>(k);
  }
  if (!outputsComplete) {
    nameStart = scan.ReadName().start;
    if (!(flags.period || flags.equals || flags.colonEquals || flags.comma)) {
      WriteTooManyOutputs(console);
      return Fault(header, HeaderFault::kOutputList, PlaceOf(nameStart));
    }
  }
  header.outputsEndAtEquation = outputsComplete && (flags.equals || flags.colonEquals);
  header.equationStartLine =
      (flags.equals || flags.colonEquals) ? nameStart.line : cursor.line;
  return true;
}

}  // namespace korvex
