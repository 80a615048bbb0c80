// The terminal loop: keyboard poll, drain of the receive buffer with the
// XOFF/XON pacing, and waiting without using the processor while neither
// the keyboard nor the port has anything.
#include "link/sender/terminal_loop.h"

namespace dor {
namespace {

// Nothing typed and nothing received: blocks until the keyboard or the
// port has input. The screen is brought up to date first. A terminal that
// has gone away would wake the wait at once for ever: the look at the
// keyboard after it ends the program then.
void WaitForInput(LinkSession& session) {
  StepBoundary(session);
  if (KeysWaiting(session)) return;
  session.screen.Refresh();
  session.port->WaitForInput(session.screen.KeyboardDescriptor(), -1);
  session.screen.WaitForKeyboard(0);
}

}  // namespace

void Drain(LinkSession& session, int waiting) {
  // 3 to 5. XOFF on every pass that finds more than half the buffer
  //    waiting; everything waiting is read at once.
  while (waiting > 0) {
    if (waiting > kPacingThreshold) {
      session.xoffSent = true;
      SendStep(session, kXoff);
    }
    ReceiveWaiting(session);
    waiting = WaitingCountStep(session);
  }

  // 6. One XON once the buffer was found empty.
  if (session.xoffSent) {
    session.xoffSent = false;
    SendStep(session, kXon);
  }
}

void RunTerminalLoop(LinkSession& session) {
  for (;;) {
    // 1. The keyboard: an ordinary key goes to the programmer unchanged;
    //    an extended key sends nothing.
    StepBoundary(session);
    platform::Key key = NextKey(session);
    if (key.kind == platform::Key::kExtended) continue;
    if (key.kind == platform::Key::kCharacter) SendStep(session, key.code);

    // 2. Nothing waiting at the port: back to the keyboard, waiting for
    //    either when neither has anything.
    int waiting = WaitingCountStep(session);
    if (waiting == 0) {
      if (key.IsNone()) WaitForInput(session);
      continue;
    }

    Drain(session, waiting);
  }
}

}  // namespace dor
