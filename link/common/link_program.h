// The frame of a link program's main: the terminal taken on entry and
// restored on every way out, and the cause of a fatal end written as one
// line on standard error once the terminal is restored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/screen.h"
#include "platform/terminal/terminal_screen.h"

namespace dor {

// An option of a run that takes a value, given as --name=VALUE or as
// --name VALUE; the value (the last one when given again) goes to value.
struct ValueOption {
  std::string_view name;  // as in "--log"
  std::string* value;
};

// The command line of a link program, answered before anything is
// opened: --help writes usage and --version writes version on standard
// output (status 0), each as the only argument. Every other argument is
// one of options with its value; anything else writes a line that names
// it ("name: unknown option '--x'", "name: unexpected argument 'x'" or
// "name: option '--log' needs a value") and usage on standard error
// (status 2). Nothing to answer (no arguments, or only options): the
// program runs.
std::optional<int> AnswerCommandLine(std::string_view name, int argc, const char* const* argv,
                                     std::string_view usage, std::string_view version,
                                     const std::vector<ValueOption>& options = {});

// Runs body on the user's terminal and returns the exit status: 0 when
// body returns, the status of a ProgramEnd it throws, 1 when the terminal
// cannot take the screen or body fails otherwise. A cause is written on
// standard error as "name: cause".
int RunLinkProgram(std::string_view name, platform::TerminalOptions options,
                   const std::function<void(platform::Screen&)>& body);

}  // namespace dor
