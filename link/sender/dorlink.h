// The link program: start-up screen, settings, file prompt, port set-up
// and the terminal loop.
#pragma once

#include <functional>
#include <string>

#include "link/common/link_settings.h"
#include "platform/serial/line_settings.h"
#include "platform/serial/serial_port.h"
#include "platform/terminal/screen.h"

namespace dor {

// Opens the first serial port with the line settings; throws PortFailure.
// The port belongs to the caller and stays open to the end of the run.
using PortOpener = std::function<platform::SerialPort&(const platform::LineSettings& line)>;

struct DorlinkFiles {
  std::string settingsPath = kSettingsFileName;
  // Where a relative transfer file name is looked up; empty for the
  // current directory.
  std::string directory;
};

// Runs the link program on screen until F10 or a fatal error, both of
// which end it by throwing ProgramEnd.
[[noreturn]] void RunDorlink(platform::Screen& screen, const PortOpener& openPort,
                             const DorlinkFiles& files = {});

}  // namespace dor
