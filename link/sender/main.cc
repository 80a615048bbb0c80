// dorlink: the terminal to the device programmer on the first serial
// port (DORLINK_PORT, /dev/ttyS0 when unset), which sends one file on F1.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "link/common/link_program.h"
#include "link/sender/dorlink.h"
#include "platform/serial/port_options.h"
#include "platform/serial/termios_port.h"

namespace {

constexpr std::string_view kUsage =
    "usage: dorlink [--help | --version]\n"
    "The terminal to a device programmer on a serial port: DORLINK_PORT, or\n"
    "/dev/ttyS0 when unset, with the line settings of DORCOMM.DAT in the current\n"
    "directory. It asks for a file to send; F1 sends it, F10 ends the program.\n";

constexpr std::string_view kVersion = "dorlink (KVR toolset) 1.2\n";

}  // namespace

int main(int argc, char** argv) {
  if (auto answered = dor::AnswerCommandLine("dorlink", argc, argv, kUsage, kVersion)) {
    return *answered;
  }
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
