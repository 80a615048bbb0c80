// korvex, the KVR logic assembler. Without arguments it runs the console
// dialogue on standard input and output; with a design file it runs one
// job in batch mode; --help and --version say what it is.
#include <csignal>
#include <string>

#include "assembler/design/version.h"
#include "assembler/frontend/batch.h"
#include "assembler/frontend/command_line.h"
#include "assembler/frontend/dialogue.h"
#include "assembler/frontend/readback_modes.h"
#include "platform/console/console.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/io_failure.h"

namespace {

// Writes the text of --help, --version or a usage problem. A standard
// output that cannot take the text is a failure with its reason on
// standard error; a standard error that cannot leaves only the status.
int WriteAndExit(int fd, const std::string& text, int status) {
  const int error = platform::WriteAll(fd, text);
  if (error == 0 || fd != 1) return status;
  platform::WriteAll(2, "korvex: standard output: " + platform::ReasonOf(error) + "\n");
  return korvex::kStatusTrouble;
}

// Flushes a sink at the end; a failure there makes the run fail.
int Flushed(platform::FdSink& sink, int status, platform::FdSink& errors) {
  try {
    sink.Flush();
  } catch (const platform::IoFailure& failure) {
    if (&sink != &errors) {
      try {
        errors.Write(std::string("korvex: ") + failure.what() + "\n");
        errors.Flush();
      } catch (const platform::IoFailure&) {
      }
    }
    return status == 0 ? korvex::kStatusTrouble : status;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed standard output is reported as a write failure, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  const korvex::CommandLine line = korvex::ParseCommandLine(argc, argv);
  platform::FdSink output(1, "standard output");
  platform::FdSink errors(2, "standard error");
  switch (line.mode) {
    case korvex::Mode::kHelp:
      return WriteAndExit(1, korvex::HelpText(), 0);
    case korvex::Mode::kVersion:
      return WriteAndExit(1, std::string(korvex::kProgramVersion) + "\n", 0);
    case korvex::Mode::kUsageError:
      return WriteAndExit(2,
                          "korvex: " + line.problem +
                              "\nTry 'korvex --help' for more information.\n",
                          korvex::kStatusTrouble);
    case korvex::Mode::kBatch: {
      const int status = korvex::RunBatch(line, output, errors);
      return Flushed(errors, Flushed(output, status, errors), errors);
    }
    case korvex::Mode::kVerify: {
      const int status = korvex::RunVerify(line, output, errors);
      return Flushed(errors, Flushed(output, status, errors), errors);
    }
    case korvex::Mode::kRecover: {
      const int status = korvex::RunRecover(line, output, errors);
      return Flushed(errors, Flushed(output, status, errors), errors);
    }
    case korvex::Mode::kDialogue:
      break;
  }
  platform::ConsoleInput input;
  const int status = korvex::RunDialogue(input, output, errors);
  try {
    errors.Flush();
  } catch (const platform::IoFailure&) {
    return 1;
  }
  return status;
}
