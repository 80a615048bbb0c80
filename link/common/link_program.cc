// The main frame shared by dorlink and dorsetup.
#include "link/common/link_program.h"

#include <cstdio>
#include <exception>
#include <string>

#include "link/common/errors.h"

namespace dor {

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
