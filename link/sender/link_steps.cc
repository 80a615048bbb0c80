// The error handler of the link program and the repeating of failed
// steps.
#include "link/sender/link_steps.h"

#include <optional>
#include <string>

#include "link/common/errors.h"
#include "link/sender/link_events.h"
#include "platform/serial/serial_port.h"

namespace dor {
namespace {

// Before a step is tried again after a device error: a short wait on the
// keyboard, so that a port that fails at once does not keep the processor
// busy and F10 is still taken promptly.
void PauseBeforeRetry(LinkSession& session) {
  constexpr int kPauseMilliseconds = 10;
  session.screen.Refresh();
  session.screen.WaitForKeyboard(kPauseMilliseconds);
}

// Runs step once: the failure it raised, or nothing when it succeeded.
std::optional<LinkError> Attempt(const std::function<void()>& step) {
  try {
    step();
  } catch (const platform::PortFailure& failure) {
    return LinkErrorFor(failure);
  } catch (const LinkError& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace

void RunStep(LinkSession& session, const std::function<void()>& step) {
  int deviceErrors = 0;
  for (bool retrying = false;; retrying = true) {
    StepBoundary(session, retrying);
    std::optional<LinkError> error = Attempt(step);
    if (!error) return;
    switch (error->number) {
      case kErrorDeviceIo:
        if (++deviceErrors >= kMostDeviceErrorRetries) {
          FatalError(session.screen, error->number,
                     error->detail + "; still failing after " + std::to_string(deviceErrors) +
                         " tries");
        }
        PauseBeforeRetry(session);
        break;
      case kErrorDeviceTimeout:
        if (session.timeOutEnds) {
          FatalError(session.screen, error->number, "TIME OUT: " + error->detail);
        }
        ShowNotice(session.screen, "TIME OUT");
        break;
      case kErrorBufferOverflow:
        if (session.port != nullptr) {
          try {
            session.port->Send(kXoff);
          } catch (const platform::PortFailure&) {
            // The repeated step meets the port's trouble again.
          }
        }
        session.xoffSent = true;
        ShowNotice(session.screen, "OVERFLOW");
        break;
      default:
        FatalError(session.screen, error->number, error->detail);
    }
  }
}

}  // namespace dor
