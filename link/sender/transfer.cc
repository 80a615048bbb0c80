// Sending the transfer file.
#include "link/sender/transfer.h"

#include "link/common/screen_conventions.h"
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
  screen.SetColour(kStatus);
  screen.Locate(transferRow, 1);
  screen.LineEnd();
  screen.Write(" Transmitting...");
  screen.Beep();
  screen.SetColour(kNormal);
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
  screen.SetColour(kStatus);
  screen.Write(" End Transmision...");
  screen.Beep();
  screen.SetColour(kNormal);
}

}  // namespace dor
