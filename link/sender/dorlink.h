// The link program: start-up screen, settings, file prompt, port set-up
// and the terminal loop.
#pragma once

#include <functional>
#include <string>

#include "link/common/link_settings.h"
#include "platform/serial/serial_port.h"
#include "platform/terminal/screen.h"

namespace dor {

// Opens the first serial port from the option text; throws PortFailure.
// The port belongs to the caller and stays open to the end of the run.
using PortOpener = std::function<platform::SerialPort&(const std::string& options)>;

struct DorlinkFiles {
  std::string settingsPath = kSettingsFileName;
  // Where a relative transfer file name is looked up; empty for the
  // current directory.
  std::string directory;
};

// The option text for settings: "COM1:", the rate, the first character
// of the parity word, the data bits and the stop bits, and ",CS,DS,CD",
// as in COM1:9600,N,8,1,CS,DS,CD.
std::string BuildPortOptions(const LinkSettingsText& settings);

// Runs the link program on screen until F10 or a fatal error, both of
// which end it by throwing ProgramEnd.
[[noreturn]] void RunDorlink(platform::Screen& screen, const PortOpener& openPort,
                             const DorlinkFiles& files = {});

}  // namespace dor
