// IoFailure: a read or write failure on the console or an open file,
// carrying the name of the file and the host's reason. korvex reports it
// as "korvex: NAME: REASON" and ends.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

struct IoFailure : std::runtime_error {
  IoFailure(const std::string& name, const std::string& reason)
      : std::runtime_error(name + ": " + reason), name(name), reason(reason) {}
  std::string name;
  std::string reason;
};

// The host's text for an errno value.
std::string ReasonOf(int error);

}  // namespace platform
