// Taking F1 and F10 as events between steps, and the queue of the other
// keys.
#include "link/sender/link_events.h"

#include "link/common/errors.h"
#include "link/sender/transfer.h"

namespace dor {
namespace {

void Keep(WaitingKeys& waiting, platform::Key key) {
  waiting.keys[(waiting.first + waiting.count) % waiting.keys.size()] = key;
  ++waiting.count;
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

}  // namespace dor
