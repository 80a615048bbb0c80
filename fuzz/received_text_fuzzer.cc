// Fuzz target: any byte stream from the programmer, shown by dorlink's
// screen writer of received characters on the in-memory screen.
//
// The first three bytes choose the size of the chunks in which the
// terminal loop reads (1 to 255), and the row and column where the cursor
// stands at the start; the rest is the stream. It goes through the
// line-feed removal and the screen rules once in those chunks and once
// as a whole, on two screens that show the key-help line on row 25.
// Checked: no line feed survives the removal and nothing else is lost;
// the cursor stays within rows 1 to 24 and columns 1 to 80; row 25 is
// left alone unless a form feed cleared the screen; every BEL beeps once;
// and the chunks leave the same screen as the whole stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/sender/received_text.h"
#include "platform/terminal/memory_screen.h"

namespace {

constexpr char kBell = 7;
constexpr char kFormFeed = 12;

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "received text: %s\n", what);
    std::abort();
  }
}

// The screen as dorlink leaves it before the terminal loop: the key-help
// line on row 25 in its colours, the cursor placed.
void PrepareScreen(platform::MemoryScreen& screen, int row, int column) {
  screen.Clear();
  screen.Locate(25, 1);
  screen.Write("\x10");
  screen.SetColour({0, 15});
  screen.Write("         Press <F1> to send file ... Press <F10> to exit communication.     ");
  screen.SetColour({7, 0});
  screen.Locate(row, column);
}

void ShowChunk(platform::MemoryScreen& screen, std::string chunk) {
  dor::RemoveLineFeeds(chunk);
  dor::ShowReceived(screen, chunk);
  Check(screen.CursorRow() >= 1 && screen.CursorRow() <= platform::kScrollRows,
        "the cursor left rows 1 to 24");
  Check(screen.CursorColumn() >= 1 && screen.CursorColumn() <= platform::kScreenColumns,
        "the cursor left columns 1 to 80");
}

bool SameScreens(const platform::MemoryScreen& a, const platform::MemoryScreen& b) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (a.Row(row) != b.Row(row)) return false;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      if (a.AttributeAt(row, column) != b.AttributeAt(row, column)) return false;
    }
  }
  return a.CursorRow() == b.CursorRow() && a.CursorColumn() == b.CursorColumn() &&
         a.Beeps() == b.Beeps();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::size_t chunkSize = 1 + data[0] % 255;
  int row = 1 + data[1] % platform::kScrollRows;
  int column = 1 + data[2] % platform::kScreenColumns;
  std::string_view stream(reinterpret_cast<const char*>(data) + 3, size - 3);

  std::string removed(stream);
  dor::RemoveLineFeeds(removed);
  std::string expected;
  for (char c : stream) {
    if (c != '\n') expected.push_back(c);
  }
  Check(removed == expected, "the line-feed removal lost or reordered a character");

  platform::MemoryScreen chunked;
  PrepareScreen(chunked, row, column);
  std::string helpLine = chunked.Row(25);
  for (std::size_t at = 0; at < stream.size(); at += chunkSize) {
    ShowChunk(chunked, std::string(stream.substr(at, chunkSize)));
  }

  platform::MemoryScreen whole;
  PrepareScreen(whole, row, column);
  ShowChunk(whole, std::string(stream));

  Check(SameScreens(chunked, whole), "chunks and the whole stream leave different screens");
  std::size_t bells = 0;
  for (char c : expected) bells += c == kBell;
  Check(static_cast<std::size_t>(whole.Beeps()) == bells, "a BEL did not beep exactly once");
  if (expected.find(kFormFeed) == std::string::npos) {
    Check(whole.Row(25) == helpLine, "received text reached row 25");
  }
  return 0;
}
