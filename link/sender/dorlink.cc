// The start-up of the link program and its way into the terminal loop.
#include "link/sender/dorlink.h"

#include <optional>

#include "link/common/errors.h"
#include "link/common/missing_settings.h"
#include "link/common/port_settings.h"
#include "link/common/screen_conventions.h"
#include "link/sender/link_session.h"
#include "link/sender/start_screen.h"
#include "link/sender/terminal_loop.h"
#include "link/sender/transfer_file.h"

namespace dor {
namespace {

std::string TrimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string PathFor(const DorlinkFiles& files, const std::string& name) {
  if (files.directory.empty() || name.front() == '/') return name;
  return files.directory + "/" + name;
}

LinkSettingsText ReadSettings(platform::Screen& screen, const DorlinkFiles& files) {
  try {
    return ReadLinkSettingsText(files.settingsPath);
  } catch (const LinkError& error) {
    EndForSettingsFailure(screen, error);
  }
}

// The file prompt, again after every name that cannot be found, until a
// file is open or the name is empty. Returns the name typed.
std::string AskTransferFile(platform::Screen& screen, const DorlinkFiles& files,
                            std::optional<TransferFile>& file) {
  screen.SetColour(kNormal);
  screen.Locate(10, 12);
  screen.Write("Enter filename of file to transmit during communication");
  screen.LineEnd();
  bool again = false;
  for (;;) {
    // What an earlier answer left on the prompt row goes first.
    if (again) RedrawFrameRow(screen, 11);
    screen.SetColour(kNormal);
    screen.Locate(11, 12);
    screen.Write("with Programmer :");
    screen.SetColour(kHighlight);
    std::string name = TrimBlanks(screen.ReadLine());
    screen.SetColour(kNormal);
    if (name.empty()) return name;
    try {
      file.emplace(PathFor(files, name));
      return name;
    } catch (const LinkError& error) {
      if (error.number != kErrorFileNotFound && error.number != kErrorBadFileName) {
        FatalError(screen, error.number, error.detail);
      }
    }
    // A longer earlier message may have run on into row 14.
    RedrawFrameRow(screen, 13);
    RedrawFrameRow(screen, 14);
    screen.Locate(13, 12);
    screen.SetColour(kHighlight);
    screen.Write("Can't find " + name + " on disk...");
    screen.LineEnd();
    screen.Beep();
    screen.SetColour(kNormal);
    again = true;
  }
}

}  // namespace

void RunDorlink(platform::Screen& screen, const PortOpener& openPort, const DorlinkFiles& files) {
  screen.SetColour(kNormal);
  screen.Clear();
  DrawStartScreen(screen);
  LinkSettingsText settings = ReadSettings(screen, files);

  std::optional<TransferFile> file;
  AskTransferFile(screen, files, file);

  LinkSession session(screen, file ? &*file : nullptr);
  screen.Clear();
  if (file) {
    ShowFullKeyHelp(screen);
  } else {
    ShowExitOnlyKeyHelp(screen);
  }
  screen.Locate(1, 1);
  session.events.exitArmed = true;

  // Settings that the port cannot take end the program here (64).
  RunStep(session, [&] { session.port = &openPort(PortSettingsFor(settings)); });
  // F1 counts from here: a transfer needs the open port.
  session.events.transferArmed = file.has_value();

  screen.ShowCursor(true);
  screen.Locate(1, 1);
  screen.SetColour(kHighlight);
  screen.Write("Proceed...");
  screen.LineEnd();
  screen.SetColour(kNormal);
  session.xoffSent = false;
  RunTerminalLoop(session);
}

}  // namespace dor
