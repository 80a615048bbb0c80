// The batch mode: one design checked and one format written, with
// diagnostics on standard error and an exit status that says how it went.
#pragma once

#include <string>

#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "assembler/frontend/command_line.h"
#include "platform/files/sink.h"

namespace korvex {

constexpr int kStatusPassed = 0;     // every check passed
constexpr int kStatusCheckFailed = 1;  // a design error, a failed check
constexpr int kStatusTrouble = 2;    // bad usage, a file not read or written

// Runs the job of the command line: loads the design, runs the checks
// and, when they passed or noCheck is set, writes the format to the
// output file (through a temporary file beside it, renamed into place
// only once it is complete) or to standardOutput. Returns the exit status.
int RunBatch(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors);

// The steps of a job that the other modes share.
//
// Opens, loads and checks the design file of the command line, writing
// its diagnostics to errors, and prepares the design's image (its
// equations, its words computed when a writer reads them), which the
// checks and the writers share. Returns kStatusPassed when the design may
// be used (failed then says whether a check failed, which noCheck lets
// pass), else the status to end with.
int LoadCheckedDesign(const CommandLine& line, Design& design, DesignImage& image, bool& failed,
                      platform::Sink& errors);
// Writes bytes to the output file of the command line (through a
// temporary file beside it, as the batch mode does) or to standardOutput.
// Returns kStatusPassed or, with its reason on errors, kStatusTrouble.
int WriteOutput(const CommandLine& line, const std::string& bytes, platform::Sink& standardOutput,
                platform::Sink& errors);
// Writes "korvex: NAME: REASON" and returns kStatusTrouble.
int ReportTrouble(platform::Sink& errors, const std::string& name, const std::string& reason);

}  // namespace korvex
