// korvex, the KVR logic assembler: the console dialogue on standard input
// and output. Without arguments it runs the dialogue; --help and --version
// say what it is.
#include <csignal>
#include <cstring>
#include <string>

#include "assembler/frontend/dialogue.h"
#include "platform/console/console.h"
#include "platform/console/io_failure.h"

namespace {

constexpr const char* kUsage =
    "usage: korvex [--help | --version]\n"
    "The KVR logic assembler. korvex takes no arguments: it asks on the console\n"
    "for a design file and an optional output file, reads and checks the design,\n"
    "and offers a menu of listings and programming data.\n";

constexpr const char* kVersion = "korvex (KVR toolset) 1.2D\n";

int WriteAndExit(int fd, const char* text, int status) {
  try {
    platform::WriteAll(fd, text, fd == 1 ? "standard output" : "standard error");
  } catch (const platform::IoFailure&) {
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return WriteAndExit(1, kUsage, 0);
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return WriteAndExit(1, kVersion, 0);
    return WriteAndExit(2, kUsage, 2);
  }
  // A closed standard output is reported as a write failure, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  platform::ConsoleInput input;
  platform::FdSink console(1, "standard output");
  platform::FdSink errors(2, "standard error");
  const int status = korvex::RunDialogue(input, console, errors);
  try {
    errors.Flush();
  } catch (const platform::IoFailure&) {
    return 1;
  }
  return status;
}
