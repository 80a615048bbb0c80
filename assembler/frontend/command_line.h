// The command line of korvex, GNU style. Without arguments korvex runs the
// dialogue on the console; with a design file it runs one job in batch
// mode (batch.h); --verify and --recover run the read-back modes
// (readback_modes.h). A new mode is one more Mode, its options in
// ParseCommandLine and its case in main.cc.
#pragma once

#include <optional>
#include <string>

#include "assembler/dumps/dump_form.h"
#include "assembler/frontend/formats.h"
#include "assembler/language/part_type.h"
#include "assembler/readback/pin_names.h"

namespace korvex {

enum class Mode {
  kDialogue,    // no arguments
  kBatch,       // a design file: check it and write one format
  kVerify,      // --verify=DUMP and a design file: compare the dump with it
  kRecover,     // --recover=DUMP --part=TYPE: write a design that gives the dump
  kHelp,        // --help
  kVersion,     // --version
  kUsageError,  // problem says what is wrong
};

struct CommandLine {
  Mode mode = Mode::kDialogue;
  std::string problem;  // kUsageError: one line, without "korvex: "
  // Batch mode (and the design of kVerify).
  std::string design;
  const Format* format = nullptr;  // never null in batch mode
  std::string output;                   // empty or "-": standard output
  bool noCheck = false;                 // write even when a check failed
  bool strict = false;                  // warnings count as errors
  bool quiet = false;                   // no warnings on standard error
  // The read-back modes.
  std::string dump;                         // the file read back
  std::optional<dumps::DumpForm> dumpForm;  // --dump-format; else from the content
  PartType part;                            // kRecover
  readback::DesignPins pins;                // kRecover: one name per pin
};

CommandLine ParseCommandLine(int argc, char** argv);

// The text of --help.
std::string HelpText();

}  // namespace korvex
