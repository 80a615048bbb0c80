// The text screen on the user's terminal: the cell grid drawn through
// ncurses in the terminal's normal screen, the keyboard read through it.
#include "platform/terminal/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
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

// Pair 0 is grey on black (set up as the default colours); the pair that
// would have held grey on black holds black on black instead.
short PairFor(int foreground, int background) {
  int pair = background * 8 + foreground;
  if (pair == 7) return 0;
  if (pair == 0) return 7;
  return static_cast<short>(pair);
}

std::string TerminalText(const char* capability) {
  char* text = tigetstr(const_cast<char*>(capability));
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return {};
  return text;
}

// A plain stand-in for a character when the terminal cannot show Unicode.
wchar_t PlainCharacter(unsigned char code) {
  if (code >= 32 && code < 127) return code;
  if (code == 16) return L'>';
  if (code == 179 || code == 186) return L'|';
  if (code == 196) return L'-';
  if (code == 205) return L'=';
  if (code > 179 && code < 219) return L'+';
  return code == 0 ? L' ' : L'?';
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
  del_curterm(cur_term);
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
  // before any colour is set, then go back to the normal screen and have
  // ncurses draw everything again there.
  wrefresh(stdscr);
  std::string normalScreen = TerminalText("rmcup");
  if (!normalScreen.empty()) {
    // Straight to the terminal, after what ncurses has sent. A terminal
    // that takes nothing more shows nothing more either.
    WriteAll(1, normalScreen);
    clearok(curscr, TRUE);
  }
  SetRestoreSequence(TerminalText("sgr0") + TerminalText("rmkx") + TerminalText("cnorm"));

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
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  if (has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64) {
    colours_ = true;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 8; ++foreground) {
        short pair = PairFor(foreground, background);
        if (pair != 0) {
          init_pair(pair, kCursesColour[static_cast<std::size_t>(foreground)],
                    kCursesColour[static_cast<std::size_t>(background)]);
        }
      }
    }
  }
  ClearGrid(grid_);
  Refresh();
}

TerminalScreen::~TerminalScreen() {
  Refresh();
  reset_shell_mode();
  RestoreTerminal();
  delscreen(terminal_);
}

void TerminalScreen::DrawRow(int row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    const Cell& cell = CellAt(grid_, row, column);
    int foreground = cell.attribute & 15;
    int background = (cell.attribute >> 4) & 7;
    attr_t attributes = 0;
    if (foreground & 8) attributes |= A_BOLD;
    if (cell.attribute & 128) attributes |= A_BLINK;
    short pair = 0;
    if (colours_) {
      pair = PairFor(foreground & 7, background);
    } else if (background != 0) {
      attributes |= A_REVERSE;
    }
    std::array<wchar_t, 2> text = {
        unicode_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.character))
                 : PlainCharacter(cell.character),
        0};
    cchar_t shown;
    setcchar(&shown, text.data(), attributes, pair, nullptr);
    // Writing the last cell of the terminal reports an error that does
    // not matter here: the cell is written all the same.
    mvwadd_wch(stdscr, row - 1, column - 1, &shown);
  }
}

void TerminalScreen::Refresh() {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (grid_.changed[static_cast<std::size_t>(row - 1)]) {
      DrawRow(row);
      grid_.changed[static_cast<std::size_t>(row - 1)] = false;
    }
  }
  wmove(stdscr, grid_.row - 1, grid_.column - 1);
  wrefresh(stdscr);
  pending_ = false;
}

void TerminalScreen::Clear() {
  ClearGrid(grid_);
  pending_ = true;
}

void TerminalScreen::SetColour(Colour colour) {
  grid_.attribute = static_cast<unsigned char>(Attribute(colour.foreground, colour.background));
}

void TerminalScreen::Locate(int row, int column) {
  LocateInGrid(grid_, row, column);
  pending_ = true;
}

// Every row reaches the terminal before a scroll moves it off the top of
// rows 1 to 24: a flood of received text is shown row by row (and kept in
// the terminal's scroll-back) instead of scrolling through the grid unseen
// between two updates.
void TerminalScreen::Write(std::string_view cp437) {
  while (grid_.row == kScrollRows &&
         cp437.size() > static_cast<std::size_t>(kScreenColumns - grid_.column)) {
    // The rest of row 24; its last character scrolls the area.
    std::size_t room = static_cast<std::size_t>(kScreenColumns - grid_.column);
    WriteToGrid(grid_, cp437.substr(0, room));
    Cell& last = grid_.cells[kScrollRows - 1][kScreenColumns - 1];
    last.character = static_cast<unsigned char>(cp437[room]);
    last.attribute = grid_.attribute;
    grid_.changed[kScrollRows - 1] = true;
    Refresh();
    LineEndInGrid(grid_);
    cp437.remove_prefix(room + 1);
  }
  WriteToGrid(grid_, cp437);
  pending_ = true;
}

void TerminalScreen::LineEnd() {
  if (grid_.row == kScrollRows) Refresh();
  LineEndInGrid(grid_);
  pending_ = true;
}

void TerminalScreen::ShowCursor(bool visible) {
  curs_set(visible ? 1 : 0);
  pending_ = true;
}

void TerminalScreen::Beep() {
  Refresh();
  beep();
}

Key TerminalScreen::ReadKey(bool wait) {
  for (;;) {
    wint_t value = 0;
    int result = wget_wch(stdscr, &value);
    if (result == ERR) {
      if (!wait) return Key{};
      WaitForKeyboard(-1);
      continue;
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
  if (pending_) Refresh();
  return ReadKey(false);
}

Key TerminalScreen::WaitKey() {
  Refresh();
  return ReadKey(true);
}

std::string TerminalScreen::ReadLine() { return ReadEchoedLine(*this); }

}  // namespace platform
