// The session of the link program: F1 and F10 taken as events at the
// step boundaries and the queue of the other keys, the error handler that
// repeats failed steps, the receive, and the transfer with its send.
#include "link/sender/link_session.h"

#include <optional>
#include <string>
#include <string_view>

#include "link/common/errors.h"
#include "link/common/screen_conventions.h"
#include "link/sender/received_text.h"
#include "link/sender/start_screen.h"

namespace dor {
namespace {

void Keep(WaitingKeys& waiting, platform::Key key) {
  waiting.keys[(waiting.first + waiting.count) % waiting.keys.size()] = key;
  ++waiting.count;
}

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

void StepBoundary(LinkSession& session, bool retrying) {
  KeyEvents& events = session.events;
  bool dropWhenFull = retrying || events.transferRunning;
  bool transfer = false;
  while (dropWhenFull || events.waiting.count < events.waiting.keys.size()) {
    platform::Key key = session.screen.PollKey();
    if (key.IsNone()) break;
    if (events.exitArmed && key.IsExtended(platform::kKeyF10)) ExitLink(session);
    if (events.transferArmed && key.IsExtended(platform::kKeyF1)) {
      transfer = true;
      continue;
    }
    if (events.waiting.count == events.waiting.keys.size()) {
      session.screen.Beep();  // the key queue is full: the key is lost
      continue;
    }
    Keep(events.waiting, key);
  }
  if (transfer && events.transferArmed) RunTransfer(session);
}

platform::Key NextKey(LinkSession& session) {
  WaitingKeys& waiting = session.events.waiting;
  if (waiting.count == 0) return platform::Key{};
  platform::Key key = waiting.keys[waiting.first];
  waiting.first = (waiting.first + 1) % waiting.keys.size();
  --waiting.count;
  return key;
}

bool KeysWaiting(const LinkSession& session) { return session.events.waiting.count > 0; }

void ExitLink(LinkSession& session) {
  session.screen.Clear();
  // Shown now: closing the port may still wait for queued characters.
  session.screen.Refresh();
  throw ProgramEnd{0, ""};
}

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

void ReceiveWaiting(LinkSession& session) {
  RunStep(session, [&] {
    int waiting = session.port->WaitingCount();
    if (waiting == 0) return;
    std::string chunk = session.port->Read(waiting);
    if (session.received) {
      session.received(chunk);
      return;
    }
    RemoveLineFeeds(chunk);
    ShowReceived(session.screen, chunk);
  });
}

int WaitingCountStep(LinkSession& session) {
  int waiting = 0;
  RunStep(session, [&] { waiting = session.port->WaitingCount(); });
  return waiting;
}

void SendStep(LinkSession& session, unsigned char character) {
  RunStep(session, [&] { session.port->Send(character); });
}

std::size_t SendTransferFile(LinkSession& session) {
  std::size_t sent = 0;
  session.events.transferRunning = true;
  for (;;) {
    std::string piece;
    RunStep(session, [&] { piece = session.transferFile->NextBytes(kTransferPiece); });
    if (piece.empty()) break;
    std::string_view left = piece;
    while (!left.empty()) {
      std::size_t taken = 0;
      RunStep(session, [&] { taken = session.port->SendSome(left); });
      left.remove_prefix(taken);
      sent += taken;
      if (session.whenTransferred) session.whenTransferred(sent);
      ReceiveWaiting(session);
    }
  }
  session.events.transferRunning = false;
  return sent;
}

void RunTransfer(LinkSession& session) {
  platform::Screen& screen = session.screen;
  int transferRow = screen.CursorRow();
  session.events.transferArmed = false;
  if (session.transferFile == nullptr || session.port == nullptr) return;

  if (transferRow >= platform::kScrollRows) {
    transferRow = 1;
    screen.Clear();
  }
  ShowExitOnlyKeyHelp(screen);
  screen.SetColour(kStatus);
  screen.Locate(transferRow, 1);
  screen.LineEnd();
  screen.Write(" Transmitting...");
  screen.Beep();
  screen.SetColour(kNormal);
  screen.LineEnd();

  SendTransferFile(session);

  screen.LineEnd();
  screen.SetColour(kStatus);
  screen.Write(" End Transmision...");
  screen.Beep();
  screen.SetColour(kNormal);
}

}  // namespace dor
