// Diagnostic lines.
#include "assembler/frontend/diagnostics.h"

#include <algorithm>

namespace korvex {

// Turns the collected diagnostics into text lines, in the order they were added and without
// changing them. Any looks at the severity as stored, so strict style has no effect on it and a
// caller has to combine the two.
bool Diagnostics::Any(Severity severity) const {
  return std::any_of(found.begin(), found.end(),
                     [severity](const Diagnostic& d) { return d.severity == severity; });
}

std::string FormatDiagnostic(const std::string& file, const Diagnostic& diagnostic,
                             const DiagnosticStyle& style) {
  std::string line = file;
  if (diagnostic.place.line > 0) {
    // A column below 1 is shown as 1.
    line += ':' + std::to_string(diagnostic.place.line) + ':' +
            std::to_string(std::max(diagnostic.place.column, 1));
  }
  const bool error = diagnostic.severity == Severity::kError || style.strict;
  line += error ? ": error: " : ": warning: ";
  return line + diagnostic.text + '\n';
}

void WriteDiagnostics(const std::string& file, const Diagnostics& diagnostics,
                      const DiagnosticStyle& style, platform::Sink& sink) {
  for (const Diagnostic& d : diagnostics.found) {
    // Strict wins over quiet: with both set, a warning is still written, as an error.
    if (d.severity == Severity::kWarning && style.quiet && !style.strict) continue;
    sink.Write(FormatDiagnostic(file, d, style));
  }
}

}  // namespace korvex
