// Sending the transfer file.
#include "link/sender/transfer.h"

#include <string>
#include <string_view>

#include "link/common/screen_conventions.h"
#include "link/sender/link_steps.h"
#include "link/sender/start_screen.h"
#include "link/sender/terminal_loop.h"

namespace dor {

// Sends the session's transfer file through its port. RunTransfer draws the rows before and after,
// and SendTransferFile does the sending between them, one piece at a time, checking for received
// characters after each send step.
std::size_t SendTransferFile(LinkSession& session) {
  std::size_t sent = 0;
  session.events.transferRunning = true;
  for (;;) {
    std::string piece;
    RunStep(session, [&] { piece = session.transferFile->NextBytes(kTransferPiece); });
    if (piece.empty()) break;
    // A view into piece, which must stay unchanged until left is empty.
    std::string_view left = piece;
    while (!left.empty()) {
      std::size_t taken = 0;
      RunStep(session, [&] { taken = session.port->SendSome(left); });
      // If the port takes 1 of 5 bytes, the next pass offers the other 4; after 0, the same bytes
      // are offered again.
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
  // Read before the key-help line moves the cursor to row 25.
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
