// The main frame shared by dorlink and dorsetup.
#include "link/common/link_program.h"

#include <cstdio>
#include <exception>
#include <string>

#include "link/common/errors.h"
#include "platform/files/file_descriptor.h"

namespace dor {

std::optional<int> AnswerCommandLine(std::string_view name, int argc, const char* const* argv,
                                     std::string_view usage, std::string_view version) {
  if (argc <= 1) return std::nullopt;
  std::string_view first = argv[1];
  bool answerable = first == "--help" || first == "--version";
  if (argc == 2 && answerable) {
    bool written = platform::WriteAll(1, first == "--help" ? usage : version) == 0;
    return written ? 0 : 1;
  }
  // The first argument that is not taken, then the usage.
  std::string_view refused = answerable ? std::string_view(argv[2]) : first;
  bool isOption = !answerable && refused.size() > 1 && refused[0] == '-';
  std::string problem = std::string(name) +
                        (isOption ? ": unknown option '" : ": unexpected argument '") +
                        std::string(refused) + "'\n";
  platform::WriteAll(2, problem);
  platform::WriteAll(2, usage);
  return 2;
}

int RunLinkProgram(std::string_view name, platform::TerminalOptions options,
                   const std::function<void(platform::Screen&)>& body) {
  int status = 0;
  std::string cause;
  try {
    // The screen restores the terminal when it goes out of scope, before
    // the cause is written.
    platform::TerminalScreen screen(options);
    try {
      body(screen);
    } catch (const ProgramEnd& end) {
      status = end.status;
      cause = end.cause;
    } catch (const LinkError& error) {
      // An error that no handler took ends the program like FatalError.
      ShowFatalNotice(screen, error.number);
      status = 1;
      cause = FatalCause(error.number, error.detail);
    }
    if (!cause.empty()) screen.EndOnLineOfItsOwn();
  } catch (const platform::TerminalProblem& problem) {
    status = 1;
    cause = problem.message;
  } catch (const std::exception& failure) {
    status = 1;
    cause = std::string("internal failure: ") + failure.what();
  }
  if (!cause.empty()) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(),
                 cause.c_str());
  }
  return status;
}

}  // namespace dor
