// IoFailure: a failed open, read, write or close of a named file (the
// console's standard output and error included), with the host's errno
// value and its text. korvex reports it as "korvex: NAME: REASON".
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

struct IoFailure : std::runtime_error {
  IoFailure(const std::string& name, int error);
  std::string name;
  int error;           // the host's errno value
  std::string reason;  // the host's text for it
};

// The host's text for an errno value.
std::string ReasonOf(int error);

}  // namespace platform
