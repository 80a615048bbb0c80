// dorlink: the terminal to the device programmer on the first serial
// port (DORLINK_PORT, /dev/ttyS0 when unset), which sends one file on F1.
#include <cstdlib>
#include <memory>

#include "link/common/link_program.h"
#include "link/sender/dorlink.h"
#include "platform/serial/port_options.h"
#include "platform/serial/termios_port.h"

int main() {
  platform::TerminalOptions options;
  options.passControlKeys = true;  // Ctrl-C, Ctrl-S and Ctrl-Q go to the programmer
  return dor::RunLinkProgram("dorlink", options, [](platform::Screen& screen) {
    std::string device = platform::FirstPortDevice(std::getenv("DORLINK_PORT"));
    std::unique_ptr<platform::TermiosPort> port;
    dor::RunDorlink(screen, [&](const std::string& text) -> platform::SerialPort& {
      port = std::make_unique<platform::TermiosPort>(device, platform::ParsePortOptions(text));
      return *port;
    });
  });
}
