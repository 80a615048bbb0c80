// dorlink: the terminal to the device programmer on the first serial
// port (DORLINK_PORT, /dev/ttyS0 when unset), which sends one file on F1;
// with --send, the same send from a script, without a screen.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "link/common/link_program.h"
#include "link/sender/dorlink.h"
#include "link/sender/send_mode.h"
#include "link/sender/session_log.h"
#include "platform/serial/line_settings.h"
#include "platform/serial/termios_port.h"

namespace {

constexpr std::string_view kUsage =
    "usage: dorlink [--help | --version]\n"
    "       dorlink [--log=FILE]\n"
    "       dorlink --send=FILE [--expect=TEXT] [--timeout=SECONDS] [--log=FILE]\n"
    "The terminal to a device programmer on a serial port: DORLINK_PORT, or\n"
    "/dev/ttyS0 when unset, with the line settings of DORCOMM.DAT in the current\n"
    "directory. It asks for a file to send; F1 sends it, F10 ends the program.\n"
    "  --log=FILE          append every byte received from the port to FILE\n"
    "  --send=FILE         send FILE as F1 does, without a screen, copying what the\n"
    "                      programmer sends to standard output, and end\n"
    "  --expect=TEXT       after the send, wait for TEXT from the programmer\n"
    "  --timeout=SECONDS   how long to wait for TEXT (default 10)\n"
    "Exit status of a send: 0 sent (and TEXT received), 1 a port error, TIME OUT\n"
    "or TEXT not received in time, 2 a wrong command line or a file that cannot\n"
    "be read.\n";

constexpr std::string_view kVersion = "dorlink (KVR toolset) " KVR_TOOLSET_VERSION "\n";

// The options of a run, as the command line gives them.
struct RunOptions {
  std::string logPath;  // empty: no log
  std::string sendPath;  // empty: the terminal mode
  std::string expect;
  std::string timeout;
};

int Refuse(const std::string& why) {
  std::fprintf(stderr, "dorlink: %s\n%.*s", why.c_str(), static_cast<int>(kUsage.size()),
               kUsage.data());
  return 2;
}

// The seconds of --timeout: a whole number from 1 to a day; 0 when the
// text is none.
int TimeoutSeconds(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  int seconds = std::stoi(text);
  return seconds <= 86400 ? seconds : 0;
}

// The port of a run, opened through the log when there is one, and
// closed (the last bytes sent, the line given back) when this goes.
struct RunPort {
  std::string device;
  dor::SessionLog* log = nullptr;
  std::unique_ptr<platform::TermiosPort> port;
  std::unique_ptr<dor::LoggedPort> logged;

  platform::SerialPort& Open(const platform::LineSettings& line) {
    port = std::make_unique<platform::TermiosPort>(device, line);
    if (log == nullptr) return *port;
    logged = std::make_unique<dor::LoggedPort>(*port, *log);
    return *logged;
  }
};

}  // namespace

int main(int argc, char** argv) {
  RunOptions run;
  if (auto answered = dor::AnswerCommandLine("dorlink", argc, argv, kUsage, kVersion,
                                             {{"--log", &run.logPath},
                                              {"--send", &run.sendPath},
                                              {"--expect", &run.expect},
                                              {"--timeout", &run.timeout}})) {
    return *answered;
  }
  dor::SendRequest request;
  request.file = run.sendPath;
  request.expect = run.expect;
  if (run.sendPath.empty() && (!run.expect.empty() || !run.timeout.empty())) {
    return Refuse(std::string("option '") + (run.expect.empty() ? "--timeout" : "--expect") +
                  "' needs --send");
  }
  if (!run.timeout.empty()) {
    request.timeoutSeconds = TimeoutSeconds(run.timeout);
    if (request.timeoutSeconds == 0) {
      return Refuse("--timeout takes a whole number of seconds from 1 to 86400, not '" +
                    run.timeout + "'");
    }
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
  }
  // A log or standard output on a pipe whose reader has gone is a failed
  // write, kept for the end, and not the end of the session.
  if (log || !run.sendPath.empty()) ::signal(SIGPIPE, SIG_IGN);

  std::string device = platform::FirstPortDevice(std::getenv("DORLINK_PORT"));
  dor::SessionLog* logged = log ? &*log : nullptr;
  int status = 0;
  if (!run.sendPath.empty()) {
    dor::SendStreams streams;
    streams.progress = ::isatty(streams.diagnostics) == 1;
    {
      RunPort port{device, logged, nullptr, nullptr};
      status = dor::RunSend(
          request,
          [&](const platform::LineSettings& line) -> platform::SerialPort& {
            return port.Open(line);
          },
          {}, streams);
    }
  } else {
    platform::TerminalOptions options;
    options.passControlKeys = true;  // Ctrl-C, Ctrl-S and Ctrl-Q go to the programmer
    status = dor::RunLinkProgram("dorlink", options, [&](platform::Screen& screen) {
      RunPort port{device, logged, nullptr, nullptr};
      dor::RunDorlink(screen, [&](const platform::LineSettings& line) -> platform::SerialPort& {
        return port.Open(line);
      });
    });
  }
  if (log && !log->Failure().empty()) {
    std::fprintf(stderr, "dorlink: %s\n", log->Failure().c_str());
    if (status == 0) status = 1;
  }
  return status;
}
