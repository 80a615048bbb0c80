// The design loader: splits the design file into lines, cleans each line
// (80 columns taken, column 80 dropped, TABs made blanks, trailing blanks
// dropped), stores it in the DesignStore with its separator blank, notes
// the FUNCTION TABLE and DESCRIPTION lines, and reports progress and size
// on the console. CheckKeywords then refuses a design without them.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "assembler/design/design.h"
#include "platform/files/input_file.h"
#include "platform/files/sink.h"

namespace korvex {

// The loader's state while the file's bytes are fed in pieces.
struct DesignLoader {
  DesignStore& store;
  platform::Sink& console;
  std::array<char, kLineColumns + 1> buffer{};  // columns 1..80
  int columns = 0;          // characters of the current line taken so far
  bool lineJustEnded = true;  // a LF or FF here is skipped
  bool fileEnded = false;     // 0x1A seen: nothing more is read
  // Where the loader stands in the file, as an editor counts lines (LF,
  // CR LF and a lone CR each end one) and columns (every byte is one),
  // and where the current line began there.
  long fileLine = 1;
  long fileColumn = 0;  // bytes of the file line before the next byte
  bool afterReturn = false;
  bool lineBegun = false;
  long lineFileLine = 0;
  long lineColumnsBefore = 0;
};

// Writes the loader's heading and clears the counts (the keyword lines are
// reset by the caller at the start of a pass).
void StartLoading(DesignLoader& loader);
// Takes the next bytes of the design file. Returns false once the file's
// end mark 0x1A has been seen; later bytes are ignored.
bool FeedDesignBytes(DesignLoader& loader, std::string_view bytes);
// The physical end of the file: a last line without line end is dropped;
// writes the summary line.
void FinishLoading(DesignLoader& loader);

// The whole load of the open design file, read in pieces.
void LoadDesignFile(platform::InputFile& file, DesignStore& store, platform::Sink& console);

// The whole load of a design file held in memory.
void LoadDesign(std::string_view fileBytes, DesignStore& store, platform::Sink& console);

// The characters that the store takes for a line as the file has it:
// its significant columns (of the first 79, up to the last that is
// neither a blank nor a TAB; at least one) and the separator blank.
inline int StoredLineLength(std::string_view line) {
  int last = static_cast<int>(std::min<size_t>(line.size(), kSignificantColumns));
  while (last > 1 && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
  return std::max(last, 1) + 1;
}

// True when the file exceeded the store (characters or lines): such a
// design is never assembled.
inline bool DesignTruncated(const DesignStore& store) {
  return store.tooManyChars || store.tooManyLines;
}

// Refuses a design without FUNCTION TABLE or DESCRIPTION line, after its
// message on the console.
bool CheckKeywords(const DesignStore& store, platform::Sink& console);

}  // namespace korvex
