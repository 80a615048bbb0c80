// The frame of a link program's main: the terminal taken on entry and
// restored on every way out, and the cause of a fatal end written as one
// line on standard error once the terminal is restored.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/terminal/screen.h"
#include "platform/terminal/terminal_screen.h"

namespace dor {

// The command line of a link program, answered before anything is
// opened: --help writes usage and --version writes version on standard
// output (status 0); any other argument writes a line that names it
// ("name: unknown option '--x'" or "name: unexpected argument 'x'") and
// usage on standard error (status 2). No arguments: nothing to answer,
// the program runs.
std::optional<int> AnswerCommandLine(std::string_view name, int argc, const char* const* argv,
                                     std::string_view usage, std::string_view version);

// Runs body on the user's terminal and returns the exit status: 0 when
// body returns, the status of a ProgramEnd it throws, 1 when the terminal
// cannot take the screen or body fails otherwise. A cause is written on
// standard error as "name: cause".
int RunLinkProgram(std::string_view name, platform::TerminalOptions options,
                   const std::function<void(platform::Screen&)>& body);

}  // namespace dor
