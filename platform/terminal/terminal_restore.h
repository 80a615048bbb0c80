// Putting the user's terminal back as it was: the terminal modes saved at
// start, and the few bytes that switch off attributes and the keypad mode
// and show the cursor. The screen contents are left as the program left
// them, and so is the cursor, except that a signal may add bytes that
// move it. The same restore runs on a normal end and from the handlers of
// the signals that end the program.
#pragma once

#include <signal.h>

#include <string_view>

namespace platform {

// Saves the modes of the terminal on input and installs handlers for
// SIGTERM, SIGHUP, SIGINT, SIGQUIT and SIGABRT that restore the terminal
// and then end the program by the signal's own default action.
// SIGTSTP (Ctrl-Z), where its action is the default, gives the terminal
// back the same way, stops the program and, once it is continued, sets
// the program's modes again.
void SaveTerminalModes(int input, int output);

// Whether the program was stopped and continued since the last call: the
// screen is then to be drawn again.
bool TakeContinued();

// The bytes written to the output at restore, and after them on a restore
// by a signal afterSignal (at most 255 of each are kept).
void SetRestoreSequence(std::string_view bytes, std::string_view afterSignal = {});

// Restores the saved modes, writes the restore bytes and puts the
// previous signal handlers back. Does nothing when nothing is saved.
void RestoreTerminal();

// Holds back SIGTERM, SIGHUP, SIGINT and SIGQUIT while it lives; one that
// arrives meanwhile is delivered when it goes. For steps that a signal
// must not cut in half: taking the terminal (which passes through the
// alternate screen) and replacing a file.
struct EndingSignalsHeld {
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  sigset_t previous{};
};

}  // namespace platform
