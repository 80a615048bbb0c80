// The read-back modes.
#include "assembler/frontend/readback_modes.h"

#include <memory>
#include <string>

#include "assembler/design/design.h"
#include "assembler/dumps/dump_form.h"
#include "assembler/engine/design_image.h"
#include "assembler/frontend/batch.h"
#include "assembler/frontend/diagnostics.h"
#include "assembler/readback/recovery.h"
#include "assembler/readback/verification.h"
#include "platform/files/input_file.h"
#include "platform/files/io_failure.h"

namespace korvex {
namespace {

// No dump of any part comes near this size; a larger file is refused
// without being read whole.
constexpr size_t kLargestDump = size_t{1} << 24;

// Reads the whole dump file of the command line into bytes. Returns
// kStatusPassed, or kStatusTrouble with the reason on errors.
int ReadDumpFile(const CommandLine& line, std::string& bytes, platform::Sink& errors) {
  try {
    platform::InputFile file(line.dump);
    const bool toFile = !line.output.empty() && line.output != "-";
    if (toFile && file.SameFile(line.output)) {
      return ReportTrouble(errors, line.output, "is the dump file; the output would replace it");
    }
    std::string piece(65536, '\0');
    while (const size_t n = file.Read(piece.data(), piece.size())) {
      bytes.append(piece, 0, n);
      if (bytes.size() > kLargestDump) {
        return ReportTrouble(errors, line.dump,
                             "more than " + std::to_string(kLargestDump) +
                                 " bytes, more than a dump of any part holds");
      }
    }
  } catch (const platform::IoFailure& failure) {
    return ReportTrouble(errors, failure.name, failure.reason);
  }
  return kStatusPassed;
}

// A dump that cannot stand for the part: a diagnostic at its line where
// the reason has one. A binary image can look like text that begins as
// Intel HEX, S-records or ASCII hex do; when the content was taken for text and
// its size is that of the part's image, the diagnostic says how to read
// it as an image.
int DumpRefused(const CommandLine& line, const std::string& dump, int inputs,
                const dumps::DumpReading& reading, platform::Sink& errors) {
  std::string reason = reading.reason;
  if (!line.dumpForm && dumps::RecogniseDumpForm(dump) != dumps::DumpForm::kBinary &&
      dump.size() == size_t{1} << inputs) {
    reason += "; read as " + std::string(dumps::DumpFormName(dumps::RecogniseDumpForm(dump))) +
              " from its content, but its " + std::to_string(dump.size()) +
              " bytes also make an image of the part: --dump-format=binary reads them so";
  }
  errors.Write(FormatDiagnostic(line.dump, {Severity::kError, {reading.line, 1}, reason}));
  return kStatusTrouble;
}

// The form for the header of a recovered design.
std::string FormTitle(dumps::DumpForm form) {
  switch (form) {
    case dumps::DumpForm::kIntelHex: return "INTEL HEX";
    case dumps::DumpForm::kAsciiHex: return "ASCII HEX";
    case dumps::DumpForm::kSRecords: return "S-RECORDS";
    case dumps::DumpForm::kBinary: break;
  }
  return "BINARY IMAGE";
}

}  // namespace

int RunVerify(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors) {
  // The design data is large; it lives on the heap.
  auto design = std::make_unique<Design>();
  auto image = std::make_unique<DesignImage>();
  bool failed = false;
  if (const int status = LoadCheckedDesign(line, *design, *image, failed, errors)) return status;
  std::string dump;
  if (const int status = ReadDumpFile(line, dump, errors)) return status;
  EvaluateDesignImage(*design, *image);
  const readback::Verification verification =
      readback::VerifyDump(*design, *image, dump, line.dumpForm);
  if (!verification.reading.ok) {
    return DumpRefused(line, dump, design->header.inputCount, verification.reading, errors);
  }
  if (const int status = WriteOutput(line, verification.report, standardOutput, errors)) {
    return status;
  }
  return failed || verification.differences > 0 ? kStatusCheckFailed : kStatusPassed;
}

int RunRecover(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors) {
  std::string dump;
  if (const int status = ReadDumpFile(line, dump, errors)) return status;
  const dumps::DumpForm form = line.dumpForm ? *line.dumpForm : dumps::RecogniseDumpForm(dump);
  const dumps::DumpReading reading = dumps::ReadDump(dump, form, line.part.inputs);
  if (!reading.ok) return DumpRefused(line, dump, line.part.inputs, reading, errors);
  const readback::RecoveredDesign recovered =
      readback::RecoverDesign(line.part, reading.image, line.pins, {line.dump, FormTitle(form)});
  if (!recovered.fits) {
    // The search stops once the first outputs' equations are past the
    // limits: the figures are then what those alone need.
    const bool stopped = recovered.equations < line.part.outputs;
    errors.Write(FormatDiagnostic(
        line.dump,
        {Severity::kError,
         {},
         "no design within the limits holds this image: the shortest form found needs " +
             std::string(stopped ? "at least " : "") + std::to_string(recovered.characters) +
             " characters and " + std::to_string(recovered.lines) + " lines" +
             (stopped ? ", counting the equations of the first " + std::to_string(recovered.equations) +
                            " of its " + std::to_string(line.part.outputs) + " outputs only"
                      : std::string()) +
             " (a design holds at most " + std::to_string(kMaxChars) +
             " characters and " + std::to_string(kMaxLines) + " lines)"}));
    return kStatusCheckFailed;
  }
  if (!recovered.proven) {
    // The writer loads what it wrote as any design is loaded: a design
    // that does not give the image back is never handed out.
    return ReportTrouble(errors, line.dump,
                         "the design recovered does not load back as this image (a fault of "
                         "korvex; please report it)");
  }
  return WriteOutput(line, recovered.text, standardOutput, errors);
}

}  // namespace korvex
