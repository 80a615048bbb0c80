// The batch mode.
#include "assembler/frontend/batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/frontend/design_checks.h"
#include "assembler/frontend/design_header.h"
#include "assembler/frontend/design_loader.h"
#include "assembler/frontend/diagnostics.h"
#include "platform/console/block_file.h"
#include "platform/console/io_failure.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/file_replacement.h"

namespace korvex {

namespace {

bool ToStandardOutput(const std::string& output) { return output.empty() || output == "-"; }

// The permission bits of the file written: those of the file it replaces,
// else what the host's file-creation mask leaves of 0666.
unsigned OutputMode(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes bytes to the output file: through a temporary file beside it
// that takes its name once complete, so that a failure leaves the old
// file as it was. A symbolic link stays and the file it names is
// replaced. A device, pipe or socket cannot be replaced: the bytes are
// written into it. A directory, or a name that ends in '/', is no file
// to write: the temporary file would land inside it. Returns 0 or the
// host's errno value.
int WriteOutputFile(const std::string& path, const std::string& bytes) {
  struct stat st;
  const bool exists = stat(path.c_str(), &st) == 0;
  if ((exists && S_ISDIR(st.st_mode)) || path.back() == '/') return EISDIR;
  if (exists && !S_ISREG(st.st_mode)) {
    platform::FileDescriptor file(open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!file.IsOpen()) return errno;
    if (const int error = platform::WriteAll(file.Get(), bytes)) return error;
    return file.Close();
  }
  std::string target = path;
  struct stat link;
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    } else {
      // A link to a file not yet there: the file it names is created.
      std::string named(4096, '\0');
      const ssize_t n = readlink(path.c_str(), named.data(), named.size());
      if (n > 0 && static_cast<size_t>(n) < named.size()) {
        named.resize(static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        target = named[0] == '/' || slash == std::string::npos
                     ? named
                     : path.substr(0, slash + 1) + named;
      }
    }
  }
  return platform::ReplaceFile(target, bytes, OutputMode(target));
}

// Loads and checks the design. Returns false when it cannot be assembled.
bool LoadAndCheck(platform::ReadFile& file, Design& design, Diagnostics& diagnostics) {
  platform::NullSink console;
  LoadDesignFile(file, design.store, console);
  platform::CloseReadFile(file);
  const bool accepted = !DesignTruncated(design.store) && CheckKeywords(design.store, console) &&
                        DecodePartType(design.store, design.header, console) &&
                        ReadPinLists(design.store, design.header, console);
  CheckDesignAccepted(design, diagnostics);
  if (!accepted) return false;
  CheckEquations(design, diagnostics);
  CheckFunctionTable(design, diagnostics);
  return true;
}

}  // namespace

int ReportTrouble(platform::Sink& errors, const std::string& name, const std::string& reason) {
  errors.Write("korvex: " + name + ": " + reason + "\n");
  return kStatusTrouble;
}

int LoadCheckedDesign(const CommandLine& line, Design& design, bool& failed,
                      platform::Sink& errors) {
  platform::ReadFile file;
  if (!platform::OpenReadFile(file, line.design, line.design)) {
    return ReportTrouble(errors, line.design, platform::ReasonOf(file.error));
  }
  if (!ToStandardOutput(line.output) && platform::SameFile(file, line.output)) {
    platform::CloseReadFile(file);
    return ReportTrouble(errors, line.output, "is the design file; the output would replace it");
  }
  Diagnostics diagnostics;
  bool assembled = false;
  try {
    assembled = LoadAndCheck(file, design, diagnostics);
  } catch (const platform::IoFailure& failure) {
    platform::CloseReadFile(file);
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
  if (ToStandardOutput(line.output)) {
    try {
      standardOutput.Write(bytes);
    } catch (const platform::IoFailure& failure) {
      return ReportTrouble(errors, failure.name, failure.reason);
    }
  } else if (const int error = WriteOutputFile(line.output, bytes)) {
    return ReportTrouble(errors, line.output, platform::ReasonOf(error));
  }
  return kStatusPassed;
}

int RunBatch(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors) {
  // The design data is large; it lives on the heap.
  auto design = std::make_unique<Design>();
  bool failed = false;
  if (const int status = LoadCheckedDesign(line, *design, failed, errors)) return status;

  // The format is written as into the dialogue's output file; the
  // console's progress marks and messages are not wanted here.
  platform::NullSink console;
  platform::MemorySink bytes;
  Channels channels{console, &bytes};
  line.format->write(*design, channels);
  if (const int status = WriteOutput(line, bytes.bytes(), standardOutput, errors)) return status;
  return failed ? kStatusCheckFailed : kStatusPassed;
}

}  // namespace korvex
