// The batch mode.
#include "assembler/frontend/batch.h"

#include <memory>
#include <string>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "assembler/frontend/design_checks.h"
#include "assembler/frontend/diagnostics.h"
#include "assembler/language/design_acceptance.h"
#include "platform/files/file_replacement.h"
#include "platform/files/input_file.h"
#include "platform/files/io_failure.h"

namespace korvex {

namespace {

bool ToStandardOutput(const std::string& output) { return output.empty() || output == "-"; }

// Loads and checks the design and prepares its image. Returns false when
// it cannot be assembled.
bool LoadAndCheck(platform::InputFile& file, Design& design, DesignImage& image,
                  Diagnostics& diagnostics) {
  platform::NullSink console;
  const bool accepted = LoadAcceptedDesign(file, design, console);
  CheckDesignAccepted(design, diagnostics);
  if (!accepted) return false;
  PrepareDesignImage(design, image);
  CheckEquations(design, image, diagnostics);
  CheckFunctionTable(design, diagnostics);
  return true;
}

}  // namespace

int ReportTrouble(platform::Sink& errors, const std::string& name, const std::string& reason) {
  errors.Write("korvex: " + name + ": " + reason + "\n");
  return kStatusTrouble;
}

int LoadCheckedDesign(const CommandLine& line, Design& design, DesignImage& image, bool& failed,
                      platform::Sink& errors) {
  Diagnostics diagnostics;
  bool assembled = false;
  try {
    platform::InputFile file(line.design);
    if (!ToStandardOutput(line.output) && file.SameFile(line.output)) {
      return ReportTrouble(errors, line.output, "is the design file; the output would replace it");
    }
    assembled = LoadAndCheck(file, design, image, diagnostics);
  } catch (const platform::IoFailure& failure) {
    return ReportTrouble(errors, failure.name, failure.reason);
  }
  const DiagnosticStyle style{line.strict, line.quiet};
  WriteDiagnostics(line.design, diagnostics, style, errors);
  failed = diagnostics.Any(Severity::kError) || (line.strict && diagnostics.Any(Severity::kWarning));
  if (!assembled || (failed && !line.noCheck)) return kStatusCheckFailed;
  return kStatusPassed;
}

int WriteOutput(const CommandLine& line, const std::string& bytes, platform::Sink& standardOutput,
                platform::Sink& errors) {
  // An output file is replaced whole, so that a failure leaves the old
  // file as it was; a new one gets what the file-creation mask leaves of
  // 0666, as the dialogue's output file does.
  if (ToStandardOutput(line.output)) {
    try {
      standardOutput.Write(bytes);
    } catch (const platform::IoFailure& failure) {
      return ReportTrouble(errors, failure.name, failure.reason);
    }
  } else if (const int error = platform::ReplaceFile(line.output, bytes,
                                                      platform::LessCreationMask(0666))) {
    return ReportTrouble(errors, line.output, platform::ReasonOf(error));
  }
  return kStatusPassed;
}

int RunBatch(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors) {
  // The design data is large; it lives on the heap.
  auto design = std::make_unique<Design>();
  auto image = std::make_unique<DesignImage>();
  bool failed = false;
  if (const int status = LoadCheckedDesign(line, *design, *image, failed, errors)) return status;

  // The format is written as into the dialogue's output file; the
  // console's progress marks and messages are not wanted here.
  platform::NullSink console;
  platform::MemorySink bytes;
  Channels channels{console, &bytes};
  WriteFormat(*line.format, *design, *image, channels);
  if (const int status = WriteOutput(line, bytes.bytes(), standardOutput, errors)) return status;
  return failed ? kStatusCheckFailed : kStatusPassed;
}

}  // namespace korvex
