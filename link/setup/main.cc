// dorsetup: edits the four serial parameters in DORCOMM.DAT.
#include <string_view>

#include "link/common/link_program.h"
#include "link/setup/setup_dialogue.h"

namespace {

// Starts dorsetup: the command line is looked at first, and only when that gives no exit status
// does RunLinkProgram get the setup dialogue to run on a screen. Either way the result becomes the
// program's exit status.
constexpr std::string_view kUsage =
    "usage: dorsetup [--help | --version]\n"
    "Edits the four serial line settings in DORCOMM.DAT in the current directory\n"
    "(baud rate, parity, data bits, stop bits) in a full-screen form.\n"
    "Keys:\n"
    "  any key but Enter  steps the current field to its next value\n"
    "  Enter              takes the value and goes to the next field; after the\n"
    "                     stop bits, to the question \"New values ok (y/n) ?\"\n"
    "  n, Enter           at \"New values ok\": edits again from the baud rate;\n"
    "                     at \"Make these changes permanent\": ends without writing\n"
    "  y (or any other answer), Enter\n"
    "                     goes on; at \"Make these changes permanent\", writes\n"
    "  Ctrl-C             ends without writing\n"
    "  Ctrl-Z             stops the program; fg draws the form again\n";

// KVR_TOOLSET_VERSION has to be a string literal, as it is joined to its neighbours at compile
// time.
constexpr std::string_view kVersion = "dorsetup (KVR toolset) " KVR_TOOLSET_VERSION "\n";

}  // namespace

int main(int argc, char** argv) {
  // Tests whether there is a status, not its value, so a status of 0 ends the program here too.
  if (auto answered = dor::AnswerCommandLine("dorsetup", argc, argv, kUsage, kVersion)) {
    return *answered;
  }
  // RunSetup is given no path, so its default, kSettingsFileName, applies.
  return dor::RunLinkProgram("dorsetup", platform::TerminalOptions{},
                             [](platform::Screen& screen) { dor::RunSetup(screen); });
}
