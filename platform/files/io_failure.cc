// The failure of a named file and the host's text for its reason.
#include "platform/files/io_failure.h"

#include <cstring>

namespace platform {

IoFailure::IoFailure(const std::string& name, int error)
    : std::runtime_error(name + ": " + ReasonOf(error)),
      name(name),
      error(error),
      reason(ReasonOf(error)) {}

std::string ReasonOf(int error) { return std::strerror(error); }

}  // namespace platform
