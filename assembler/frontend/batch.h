// The batch mode: one design checked and one format written, with
// diagnostics on standard error and an exit status that says how it went.
#pragma once

#include "assembler/frontend/command_line.h"
#include "platform/console/sink.h"

namespace korvex {

constexpr int kStatusPassed = 0;     // every check passed
constexpr int kStatusCheckFailed = 1;  // a design error, a failed check
constexpr int kStatusTrouble = 2;    // bad usage, a file not read or written

// Runs the job of the command line: loads the design, runs the checks
// and, when they passed or noCheck is set, writes the format to the
// output file (through a temporary file beside it, renamed into place
// only once it is complete) or to standardOutput. Returns the exit status.
int RunBatch(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors);

}  // namespace korvex
