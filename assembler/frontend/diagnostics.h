// Diagnostics of the command line: one line each on standard error, in
// the form compilers use so that editors jump to them,
//
//   FILE:LINE:COLUMN: error: TEXT
//   FILE:LINE:COLUMN: warning: TEXT
//   FILE: error: TEXT              (where no place in the file applies)
//
// with LINE and COLUMN as the design file has them (design.h, TextPlace).
// Checks add to a Diagnostics in the order they find things; the run
// writes them at the end.
#pragma once

#include <string>
#include <vector>

#include "assembler/design/design.h"
#include "platform/files/sink.h"

namespace korvex {

enum class Severity { kError, kWarning };

struct Diagnostic {
  Severity severity = Severity::kError;
  TextPlace place;  // line 0: no place applies
  std::string text;
};

struct Diagnostics {
  std::vector<Diagnostic> found;

  void Error(TextPlace place, std::string text) {
    found.push_back({Severity::kError, place, std::move(text)});
  }
  void Warning(TextPlace place, std::string text) {
    found.push_back({Severity::kWarning, place, std::move(text)});
  }
  bool Any(Severity severity) const;
};

// How the diagnostics are shown: strict makes every warning an error
// (and shows it as one), quiet leaves the warnings out.
struct DiagnosticStyle {
  bool strict = false;
  bool quiet = false;
};

// The line of one diagnostic about file, with its LF.
std::string FormatDiagnostic(const std::string& file, const Diagnostic& diagnostic,
                             const DiagnosticStyle& style = {});

// Writes the diagnostics about file to sink, each on its line.
void WriteDiagnostics(const std::string& file, const Diagnostics& diagnostics,
                      const DiagnosticStyle& style, platform::Sink& sink);

}  // namespace korvex
