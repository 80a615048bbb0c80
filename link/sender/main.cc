// dorlink: the terminal to the device programmer on the first serial
// port (DORLINK_PORT, /dev/ttyS0 when unset), which sends one file on F1.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "link/common/link_program.h"
#include "link/sender/dorlink.h"
#include "link/sender/session_log.h"
#include "platform/serial/port_options.h"
#include "platform/serial/termios_port.h"

namespace {

constexpr std::string_view kUsage =
    "usage: dorlink [--help | --version]\n"
    "       dorlink [--log=FILE]\n"
    "The terminal to a device programmer on a serial port: DORLINK_PORT, or\n"
    "/dev/ttyS0 when unset, with the line settings of DORCOMM.DAT in the current\n"
    "directory. It asks for a file to send; F1 sends it, F10 ends the program.\n"
    "  --log=FILE  append every byte received from the port to FILE\n";

constexpr std::string_view kVersion = "dorlink (KVR toolset) " KVR_TOOLSET_VERSION "\n";

// The options of a run, as the command line gives them.
struct RunOptions {
  std::string logPath;  // empty: no log
};

}  // namespace

int main(int argc, char** argv) {
  RunOptions run;
  if (auto answered = dor::AnswerCommandLine("dorlink", argc, argv, kUsage, kVersion,
                                             {{"--log", &run.logPath}})) {
    return *answered;
  }
  // The log is opened first: one that cannot be opened is refused before
  // the screen and the port are taken.
  std::optional<dor::SessionLog> log;
  if (!run.logPath.empty()) {
    try {
      log.emplace(run.logPath);
    } catch (const dor::LogRefused& refused) {
      std::fprintf(stderr, "dorlink: %s\n", refused.cause.c_str());
      return 2;
    }
    // A log on a pipe whose reader has gone is a failed write, kept for
    // the end, and not the end of the session.
    ::signal(SIGPIPE, SIG_IGN);
  }

  platform::TerminalOptions options;
  options.passControlKeys = true;  // Ctrl-C, Ctrl-S and Ctrl-Q go to the programmer
  int status = dor::RunLinkProgram("dorlink", options, [&](platform::Screen& screen) {
    std::string device = platform::FirstPortDevice(std::getenv("DORLINK_PORT"));
    std::unique_ptr<platform::TermiosPort> port;
    std::unique_ptr<dor::LoggedPort> logged;
    dor::RunDorlink(screen, [&](const std::string& text) -> platform::SerialPort& {
      port = std::make_unique<platform::TermiosPort>(device, platform::ParsePortOptions(text));
      if (!log) return *port;
      logged = std::make_unique<dor::LoggedPort>(*port, *log);
      return *logged;
    });
  });
  if (log && !log->Failure().empty()) {
    std::fprintf(stderr, "dorlink: %s\n", log->Failure().c_str());
    if (status == 0) status = 1;
  }
  return status;
}
