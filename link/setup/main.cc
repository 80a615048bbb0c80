// dorsetup: edits the four serial parameters in DORCOMM.DAT.
#include "link/common/link_program.h"
#include "link/setup/setup_dialogue.h"

int main() {
  return dor::RunLinkProgram("dorsetup", platform::TerminalOptions{},
                             [](platform::Screen& screen) { dor::RunSetup(screen); });
}
