// The design loader and the keyword check.
#include "assembler/language/design_loader.h"

#include <string>

#include "assembler/design/number_text.h"
#include "assembler/language/keyword_lines.h"

namespace korvex {

namespace {

constexpr char kTab = 0x09;
constexpr char kLineFeed = 0x0A;
constexpr char kFormFeed = 0x0C;
constexpr char kReturn = 0x0D;
constexpr char kEndOfFile = 0x1A;

// One complete line is in the buffer: clean it, count it, store it if the
// store has room, and note its keyword.
void TakeLine(DesignLoader& loader) {
  DesignStore& store = loader.store;
  auto& buffer = loader.buffer;
  // The buffer counts from column 1 and is reused, so columns past this line's end may still hold
  // the previous line's characters.
  for (int c = loader.columns + 1; c <= kLineColumns; ++c) buffer[c] = ' ';
  loader.columns = 0;

  loader.console.Write(".");
  // The totals go on counting lines that no longer fit, for the closing summary; lineCount and
  // charCount cover stored lines only.
  const long n = ++store.totalLines;

  // A TAB is stored as one blank, so the following characters keep
  // their columns; the 80th column is dropped.
  buffer[kLineColumns] = ' ';
  for (int c = 1; c <= kLineColumns; ++c) {
    if (buffer[c] == kTab) buffer[c] = ' ';
  }
  const std::string_view columns(&buffer[1], kLineColumns);
  // The stored length includes one closing blank: for a length of 3, columns 1 and 2 are copied
  // and a blank follows.
  const int last = StoredLineLength(columns) - 1;

  store.totalChars += last + 1;
  // The totals never fall during a load, so after the first line that does not fit no later one is
  // stored. The store thus holds an unbroken run of lines from the start of the file.
  const bool fits = store.totalChars <= kMaxChars && n <= kMaxLines;
  if (fits) {
    const int line = ++store.lineCount;
    // The offset is the position before the line's first character, so that offset + column
    // addresses the text.
    store.lineOffset[line] = store.charCount;
    int position = store.charCount;
    for (int c = 1; c <= last; ++c) store.text[++position] = buffer[c];
    store.text[++position] = ' ';
    store.charCount = static_cast<int16_t>(position);
    store.lineLength[line] = static_cast<int16_t>(position - store.lineOffset[line]);
    store.fileLine[line] = static_cast<int32_t>(loader.lineFileLine);
    store.fileColumnsBefore[line] = static_cast<int32_t>(loader.lineColumnsBefore);
  } else if (store.firstLineBeyond == 0) {
    store.firstLineBeyond = loader.lineFileLine;
  }
  loader.lineBegun = false;

  // Both limits are tested for each line, so the messages come again with every further line once
  // a total is past its limit.
  if (store.totalChars > kMaxChars) {
    store.tooManyChars = true;
    loader.console.Write("\r\nTOO MANY CHARACTERS IN INPUT FILE\r\n");
  }
  if (n > kMaxLines) {
    store.tooManyLines = true;
    loader.console.Write("\r\nTOO MANY LINES IN INPUT FILE\r\n");
  }

  // Only stored lines can be keyword lines: a design that overran the
  // store is never assembled.
  if (fits && (buffer[1] == 'F' || buffer[1] == 'D')) {
    // The first line with each keyword wins; later ones leave the recorded line unchanged. The
    // number is that of the stored line, not of the file line.
    const Keyword keyword = LineKeyword(columns);
    if (keyword == Keyword::kFunctionTable && store.functionTableLine == 0) {
      store.functionTableLine = store.lineCount;
    }
    if (keyword == Keyword::kDescription && store.descriptionLine == 0) {
      store.descriptionLine = store.lineCount;
    }
  }
}

}  // namespace

// Resets the counts and the byte state, but not the keyword lines, which the caller clears before
// loading.
void StartLoading(DesignLoader& loader) {
  DesignStore& store = loader.store;
  loader.console.Write("\nREADING INPUT FILE \r\n\r\n");
  store.charCount = 0;
  store.lineCount = 0;
  store.totalLines = 0;
  store.totalChars = 0;
  store.tooManyChars = false;
  store.tooManyLines = false;
  store.firstLineBeyond = 0;
  loader.columns = 0;
  loader.fileLine = 1;
  loader.fileColumn = 0;
  loader.afterReturn = false;
  loader.lineBegun = false;
  // Starting as if a line had just ended makes a line feed or form feed at the very start of the
  // file add no empty line.
  loader.lineJustEnded = true;
  loader.fileEnded = false;
}

// All state between bytes is kept in the loader, so a file may be fed in pieces split anywhere,
// even between a CR and its LF. Returns false once the end-of-file character has been met, and
// nothing after it is read.
bool FeedDesignBytes(DesignLoader& loader, std::string_view bytes) {
  for (const char byte : bytes) {
    if (loader.fileEnded) return false;
    // The file place of this byte; a line begins at its first character
    // or, when it has none, at the byte that ends it.
    const long byteLine = loader.fileLine;
    const long byteColumnsBefore = loader.fileColumn;
    if (byte == kLineFeed && loader.afterReturn) {
      // The LF of a CR LF: the CR ended the file line.
    } else if (byte == kLineFeed || byte == kReturn) {
      ++loader.fileLine;
      loader.fileColumn = 0;
    } else {
      ++loader.fileColumn;
    }
    loader.afterReturn = byte == kReturn;
    auto begin = [&] {
      if (loader.lineBegun) return;
      loader.lineBegun = true;
      loader.lineFileLine = byteLine;
      loader.lineColumnsBefore = byteColumnsBefore;
    };
    switch (byte) {
      case '\0':
        break;
      case kEndOfFile:
        loader.fileEnded = true;
        return false;
      case kReturn:
        begin();
        TakeLine(loader);
        loader.lineJustEnded = true;
        break;
      case kLineFeed:
      case kFormFeed:
        // After a CR the first LF or form feed only clears the flag, so CR LF gives one line, and
        // CR LF LF gives a second, empty one.
        if (loader.lineJustEnded) {
          loader.lineJustEnded = false;
        } else {
          begin();
          TakeLine(loader);
          loader.lineJustEnded = true;
        }
        break;
      default:
        begin();
        // Characters past the last column are dropped, while fileColumn still counts them.
        if (loader.columns < kLineColumns) loader.buffer[++loader.columns] = byte;
        loader.lineJustEnded = false;
        break;
    }
  }
  return !loader.fileEnded;
}

void FinishLoading(DesignLoader& loader) {
  const DesignStore& store = loader.store;
  loader.columns = 0;
  loader.console.Write("\r\nKVR DESIGN FILE READ - " + RightAligned(store.totalLines, 5) +
                       " LINES" + RightAligned(store.totalChars, 6) +
                       " CHARACTERS (MAXIMUM " + std::to_string(kMaxChars) + ")\r\n");
}

void LoadDesignFile(platform::InputFile& file, DesignStore& store, platform::Sink& console) {
  DesignLoader loader{store, console};
  StartLoading(loader);
  std::array<char, 4096> piece;
  for (;;) {
    const size_t n = file.Read(piece.data(), piece.size());
    if (n == 0) break;
    // An end-of-file character stops the reading here, before the rest of the file is fetched.
    if (!FeedDesignBytes(loader, std::string_view(piece.data(), n))) break;
  }
  FinishLoading(loader);
  store.fileName = file.Name();
}

void LoadDesign(std::string_view fileBytes, DesignStore& store, platform::Sink& console) {
  DesignLoader loader{store, console};
  StartLoading(loader);
  FeedDesignBytes(loader, fileBytes);
  FinishLoading(loader);
}

bool CheckKeywords(const DesignStore& store, platform::Sink& console) {
  // Stored lines are numbered from 1, so 0 means the keyword was not found. When both are missing,
  // only FUNCTION TABLE is reported.
  const char* missing = nullptr;
  if (store.functionTableLine == 0) {
    missing = "FUNCTION TABLE";
  } else if (store.descriptionLine == 0) {
    missing = "DESCRIPTION";
  }
  if (!missing) return true;
  console.Write(std::string("\n*** KEYWORD \"") + missing +
                "\" MISSING. ASSEMBLY TERMINATED\r\n\r\n");
  return false;
}

}  // namespace korvex
