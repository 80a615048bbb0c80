// The text screen on the user's terminal: ncurses sets the terminal up
// and reads the keyboard; the cell grid is drawn with the terminal's own
// sequences (from its terminfo entry), one write for each update.
#include "platform/terminal/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <clocale>
#include <cstring>

#include "platform/files/file_descriptor.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/line_input.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_restore.h"

namespace platform {
namespace {

// The curses colour of each of the eight colours of the old screen
// (black, blue, green, cyan, red, magenta, brown, grey).
constexpr std::array<short, 8> kCursesColour = {
    COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
    COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

// A capability of the terminal's entry, without its padding ("$<5>"):
// the screen is written in one piece, and the terminals of today need no
// delays.
std::string TerminalText(const char* capability) {
  char* found = tigetstr(const_cast<char*>(capability));
  if (found == nullptr || found == reinterpret_cast<char*>(-1)) return {};
  std::string text = found;
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    std::size_t end = text.find('>', at);
    if (end == std::string::npos ||
        text.find_first_not_of("0123456789.*/", at + 2) != end) {
      at += 2;
      continue;
    }
    text.erase(at, end + 1 - at);
  }
  return text;
}

std::string Parameterised(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  char* text = tiparm(capability.c_str(), first, second);
  return text == nullptr ? std::string() : std::string(text);
}

void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

// A plain stand-in for a character when the terminal cannot show Unicode.
char PlainCharacter(unsigned char code) {
  if (code >= 32 && code < 127) return static_cast<char>(code);
  if (code == 16) return '>';
  if (code == box::kSingleVertical || code == box::kDoubleVertical) return '|';
  if (code == box::kSingleHorizontal) return '-';
  if (code == box::kDoubleHorizontal) return '=';
  if (code >= box::kFirst && code <= box::kLast) return '+';
  return code == 0 ? ' ' : '?';
}

// The function keys as the common terminals send them: xterm and its
// kind (F1 to F12), VT220 and rxvt (F1 to F4), the Linux console (F1 to
// F5). Each is taken where the terminal's own entry leaves it unknown, so
// that F1 and F10 also work under a TERM that names another kind of
// terminal; F10 is the only way out of dorlink.
void KnowCommonFunctionKeys() {
  struct FunctionKey {
    const char* sequence;
    int number;
  };
  constexpr std::array<FunctionKey, 21> kKeys = {{
      {"\033OP", 1},    {"\033OQ", 2},    {"\033OR", 3},    {"\033OS", 4},
      {"\033[15~", 5},  {"\033[17~", 6},  {"\033[18~", 7},  {"\033[19~", 8},
      {"\033[20~", 9},  {"\033[21~", 10}, {"\033[23~", 11}, {"\033[24~", 12},
      {"\033[11~", 1},  {"\033[12~", 2},  {"\033[13~", 3},  {"\033[14~", 4},
      {"\033[[A", 1},   {"\033[[B", 2},   {"\033[[C", 3},   {"\033[[D", 4},
      {"\033[[E", 5},
  }};
  for (const FunctionKey& key : kKeys) {
    // 0: neither a key nor the start of one.
    if (key_defined(key.sequence) == 0) define_key(key.sequence, KEY_F(key.number));
  }
}

}  // namespace

TerminalScreen::TerminalScreen(TerminalOptions options) {
  if (!::isatty(0) || !::isatty(1)) {
    throw TerminalProblem{"standard input and output must be a terminal"};
  }
  int height = 0;
  int width = 0;
  winsize size{};
  if (::ioctl(1, TIOCGWINSZ, &size) == 0) {
    height = size.ws_row;
    width = size.ws_col;
  }
  int status = 0;
  if (setupterm(nullptr, 1, &status) != OK) {
    throw TerminalProblem{"the terminal type in TERM is not known"};
  }
  if (height == 0 || width == 0) {
    height = tigetnum(const_cast<char*>("lines"));
    width = tigetnum(const_cast<char*>("cols"));
  }
  bool addressable = !TerminalText("cup").empty();
  del_curterm(cur_term);
  if (!addressable) {
    throw TerminalProblem{"the terminal type in TERM cannot move the cursor"};
  }
  if (height < kScreenRows || width < kScreenColumns) {
    throw TerminalProblem{"the terminal has " + std::to_string(height) + " rows and " +
                          std::to_string(width) +
                          " columns; at least 25 rows and 80 columns are needed"};
  }

  std::setlocale(LC_ALL, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  // A signal that ends the program waits until the terminal is taken, so
  // that it never leaves the terminal in the alternate screen that ncurses
  // passes through below.
  EndingSignalsHeld held;
  // Before ncurses starts, so that it leaves these signals to us.
  SaveTerminalModes(0, 1);
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    RestoreTerminal();
    throw TerminalProblem{"the terminal cannot be set up"};
  }
  // ncurses enters the alternate screen, which would take the program's
  // last screen away at the end. Let it send that with its first update,
  // then go back to the normal screen, which the first update of the
  // grid clears and draws whole. ncurses draws nothing after this.
  wrefresh(stdscr);
  std::string normalScreen = TerminalText("rmcup");
  if (!normalScreen.empty()) {
    // Straight to the terminal, after what ncurses has sent. A terminal
    // that takes nothing more shows nothing more either.
    WriteAll(1, normalScreen);
  }

  if (options.passControlKeys) {
    raw();
  } else {
    cbreak();
  }
  noecho();
  nonl();
  // Ctrl-S and Ctrl-Q are keys like any other, never the terminal's own
  // flow control that would stop the screen.
  termios modes{};
  if (::tcgetattr(0, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    ::tcsetattr(0, TCSADRAIN, &modes);
    def_prog_mode();
  }
  keypad(stdscr, TRUE);
  KnowCommonFunctionKeys();
  nodelay(stdscr, TRUE);
  // ncurses never updates the screen while it reads keys, so it has no
  // typed-ahead keys to look for.
  typeahead(-1);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  SetUpSequences();
  ClearGrid(grid_);
  clearFirst_ = true;
  Refresh();
}

void TerminalScreen::SetUpSequences() {
  terminalRows_ = LINES;
  cursorTo_ = TerminalText("cup");
  scrollRegion_ = TerminalText("csr");
  scrollUp_ = TerminalText("ind");
  if (scrollUp_.empty()) scrollUp_ = "\n";
  clear_ = TerminalText("clear");
  SetUpEnd();
  // A terminal that scrolls when its last cell is written keeps that
  // cell blank.
  lastCellSafe_ = tigetflag(const_cast<char*>("xenl")) > 0 ||
                  tigetflag(const_cast<char*>("am")) <= 0;
  std::string setForeground = TerminalText("setaf");
  std::string setBackground = TerminalText("setab");
  bool colours = tigetnum(const_cast<char*>("colors")) >= 8 && !setForeground.empty() &&
                 !setBackground.empty();
  normal_ = TerminalText("sgr0");
  std::string bold = TerminalText("bold");
  std::string blink = TerminalText("blink");
  std::string reverse = TerminalText("rev");
  for (int attribute = 0; attribute < 256; ++attribute) {
    int foreground = attribute & 15;
    int background = (attribute >> 4) & 7;
    std::string& shown = attributeText_[static_cast<std::size_t>(attribute)];
    shown = normal_;
    if (foreground & 8) shown += bold;
    if (attribute & 128) shown += blink;
    if (colours) {
      // Grey on black is the terminal's own colours.
      if ((foreground & 7) != 7 || background != 0) {
        shown += Parameterised(setForeground, kCursesColour[static_cast<std::size_t>(foreground & 7)], 0);
        shown += Parameterised(setBackground, kCursesColour[static_cast<std::size_t>(background)], 0);
      }
    } else if (background != 0) {
      shown += reverse;
    }
  }
  for (int code = 0; code < 256; ++code) {
    std::string& glyph = glyphs_[static_cast<std::size_t>(code)];
    if (unicode_) {
      char32_t character = Cp437ToUnicode(static_cast<unsigned char>(code));
      AppendUtf8(glyph, character < 32 ? U' ' : character);
    } else {
      glyph = PlainCharacter(static_cast<unsigned char>(code));
    }
  }
}

void TerminalScreen::SetUpEnd() {
  // Column 1 of the row under the screen, or of the terminal's last row
  // (erased) when there is none under it; the scrolling region is the
  // whole terminal again.
  belowScreen_ = Parameterised(scrollRegion_, 0, terminalRows_ - 1) +
                 Parameterised(cursorTo_, terminalRows_ > kScreenRows ? kScreenRows : kScreenRows - 1, 0) +
                 TerminalText("el");
  // A signal that ends the program leaves the shell's prompt on a line of
  // its own below what the program drew.
  EndingSignalsHeld held;
  SetRestoreSequence(TerminalText("sgr0") + TerminalText("rmkx") + TerminalText("cnorm"),
                     belowScreen_);
}

TerminalScreen::~TerminalScreen() {
  Refresh();
  reset_shell_mode();
  RestoreTerminal();
  WriteAll(1, endSequence_);
  delscreen(terminal_);
}

namespace {

bool BlankFrom(const CellGrid& grid, int row, int column) {
  for (; column <= kScreenColumns; ++column) {
    if (CellAt(grid, row, column).character != ' ') return false;
  }
  return true;
}

}  // namespace

void TerminalScreen::EndOnLineOfItsOwn() {
  if (grid_.column == 1 && BlankFrom(grid_, grid_.row, 1)) {
    endSequence_.clear();
  } else if (grid_.row < kScreenRows && BlankFrom(grid_, grid_.row + 1, 1)) {
    endSequence_ = Parameterised(cursorTo_, grid_.row, 0);
  } else {
    endSequence_ = belowScreen_;
  }
}

void TerminalScreen::DrawRow(int row, int& attribute) {
  out_ += Parameterised(cursorTo_, row - 1, 0);
  int lastColumn = row == kScreenRows && !lastCellSafe_ ? kScreenColumns - 1 : kScreenColumns;
  for (int column = 1; column <= lastColumn; ++column) {
    const Cell& cell = CellAt(grid_, row, column);
    if (cell.attribute != attribute) {
      attribute = cell.attribute;
      out_ += attributeText_[cell.attribute];
    }
    out_ += glyphs_[cell.character];
  }
}

void TerminalScreen::Refresh() {
  out_.clear();
  // Unknown: the first row drawn sets it.
  int attribute = -1;
  if (clearFirst_) {
    out_ += normal_ + clear_;
    clearFirst_ = false;
  } else if (grid_.scrolls > 0 && !scrollRegion_.empty()) {
    // Rows 1 to 24 scroll on the terminal itself, the rows that leave the
    // top going into its scroll-back in order; only the rows that are new
    // are drawn then. New rows come in blank in the terminal's colours.
    out_ += normal_ + Parameterised(scrollRegion_, 0, kScrollRows - 1);
    out_ += Parameterised(cursorTo_, kScrollRows - 1, 0);
    for (int i = 0; i < grid_.scrolls; ++i) out_ += scrollUp_;
    out_ += Parameterised(scrollRegion_, 0, terminalRows_ - 1);
  } else if (grid_.scrolls > 0) {
    // No scrolling region: the area is drawn again.
    for (std::size_t r = 0; r < kScrollRows; ++r) grid_.changed[r] = true;
  }
  grid_.scrolls = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (grid_.changed[static_cast<std::size_t>(row - 1)]) {
      DrawRow(row, attribute);
      grid_.changed[static_cast<std::size_t>(row - 1)] = false;
    }
  }
  out_ += Parameterised(cursorTo_, grid_.row - 1, grid_.column - 1);
  // A terminal that has gone away shows nothing; its keyboard tells.
  WriteAll(1, out_);
  pending_ = false;
}

void TerminalScreen::Changed() {
  if (pending_) return;
  pending_ = true;
  pendingSince_ = std::chrono::steady_clock::now();
}

// Every row reaches the terminal before a scroll moves it off the top of
// rows 1 to 24, so that a flood of received text is kept whole in the
// terminal's scroll-back: when row 1 holds what the terminal has not
// shown, the terminal is brought up to date first.
void TerminalScreen::BeforeScroll() {
  if (grid_.changed[0]) Refresh();
}

void TerminalScreen::Clear() {
  // What is not shown yet reaches the terminal before it is cleared away,
  // as a terminal that keeps a cleared screen in its scroll-back then
  // keeps every row that was received.
  // The clear is the terminal's own, for the same reason.
  if (pending_) Refresh();
  ClearGrid(grid_);
  clearFirst_ = true;
  Changed();
}

void TerminalScreen::SetColour(Colour colour) {
  grid_.attribute = static_cast<unsigned char>(Attribute(colour.foreground, colour.background));
}

void TerminalScreen::Locate(int row, int column) {
  LocateInGrid(grid_, row, column);
  Changed();
}

void TerminalScreen::Write(std::string_view cp437) {
  while (grid_.row <= kScrollRows) {
    // The characters up to column 79 of row 24; the next one fills row 24
    // and scrolls the area, which a long run can reach from any row.
    std::size_t room = static_cast<std::size_t>((kScrollRows - grid_.row) * kScreenColumns +
                                                kScreenColumns - grid_.column);
    if (cp437.size() <= room) break;
    WriteToGrid(grid_, cp437.substr(0, room));
    Cell& last = grid_.cells[kScrollRows - 1][kScreenColumns - 1];
    last.character = static_cast<unsigned char>(cp437[room]);
    last.attribute = grid_.attribute;
    grid_.changed[kScrollRows - 1] = true;
    BeforeScroll();
    LineEndInGrid(grid_);
    cp437.remove_prefix(room + 1);
  }
  WriteToGrid(grid_, cp437);
  Changed();
}

void TerminalScreen::LineEnd() {
  if (grid_.row == kScrollRows) BeforeScroll();
  LineEndInGrid(grid_);
  Changed();
}

void TerminalScreen::ShowCursor(bool visible) {
  curs_set(visible ? 1 : 0);
  cursorHidden_ = !visible;
  Changed();
}

void TerminalScreen::Beep() {
  Refresh();
  beep();
}

void TerminalScreen::DrawAgainIfContinued() {
  if (!TakeContinued()) return;
  // The shell had the terminal meanwhile: the keypad mode and the cursor
  // are set again, and the screen is drawn whole.
  WriteAll(1, TerminalText("smkx") + (cursorHidden_ ? TerminalText("civis") : std::string()));
  clearFirst_ = true;
  grid_.changed.fill(true);
  Refresh();
}

Key TerminalScreen::ReadKey(bool wait) {
  for (;;) {
    DrawAgainIfContinued();
    wint_t value = 0;
    int result = wget_wch(stdscr, &value);
    if (result == ERR) {
      if (!wait) return Key{};
      WaitForKeyboard(-1);
      continue;
    }
    if (result == KEY_CODE_YES && value == KEY_RESIZE) {
      // ncurses has taken the new size and would draw its own (empty)
      // copy of the screen with the next key read; the grid is drawn
      // again instead.
      wnoutrefresh(stdscr);
      terminalRows_ = LINES;
      // The end below the screen and the scrolling region set there
      // follow the new size.
      SetUpEnd();
      clearFirst_ = true;
      grid_.changed.fill(true);
      Refresh();
    }
    Key key = TranslateTerminalKey(result, static_cast<unsigned>(value));
    if (!key.IsNone()) return key;
  }
}

bool TerminalScreen::WaitForKeyboard(int milliseconds) {
  pollfd keyboard{0, POLLIN, 0};
  // Nothing within the time, or a signal came in.
  if (::poll(&keyboard, 1, milliseconds) <= 0) return false;
  // Readable with nothing to read, or hung up: the terminal is gone, and
  // waiting on would spin.
  int waiting = 0;
  if ((keyboard.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ||
      (::ioctl(0, FIONREAD, &waiting) == 0 && waiting == 0)) {
    throw TerminalProblem{"the terminal has gone away"};
  }
  return true;
}

Key TerminalScreen::PollKey() {
  if (pending_ && std::chrono::steady_clock::now() - pendingSince_ >= kMostUpdateDelay) Refresh();
  return ReadKey(false);
}

Key TerminalScreen::WaitKey() {
  Refresh();
  return ReadKey(true);
}

std::string TerminalScreen::ReadLine() { return ReadEchoedLine(*this); }

}  // namespace platform
