// Sending the transfer file.
#include "link/sender/transfer.h"

#include "link/sender/link_steps.h"
#include "link/sender/start_screen.h"
#include "link/sender/terminal_loop.h"

namespace dor {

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
  screen.SetColour(0, 15);
  screen.Locate(transferRow, 1);
  screen.LineEnd();
  screen.Write(" Transmitting...");
  screen.Beep();
  screen.SetColour(7, 0);
  screen.LineEnd();

  session.events.transferRunning = true;
  for (;;) {
    int byte = -1;
    RunStep(session, [&] { byte = session.transferFile->NextByte(); });
    if (byte < 0) break;
    SendStep(session, static_cast<unsigned char>(byte));
    ReceiveWaiting(session);
  }
  session.events.transferRunning = false;

  screen.LineEnd();
  screen.SetColour(0, 15);
  screen.Write(" End Transmision...");
  screen.Beep();
  screen.SetColour(7, 0);
}

}  // namespace dor
