// EndingSignalWatch: the signals that end a program (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT and SIGPIPE) taken as a request to end, for a program
// that must put things back before it goes and has no terminal to
// restore from a handler. While the watch lives, such a signal ends
// nothing by itself: it is noted, and the descriptor of the watch
// becomes readable, so that a wait that includes it wakes. The program
// looks at Taken() between its steps, ends in order, and then calls
// EndBySignal() to end the way the signal would have ended it.
#pragma once

#include <signal.h>

#include <array>

#include "platform/files/file_descriptor.h"

namespace platform {

class EndingSignalWatch {
 public:
  // Installs the handlers; only one watch lives at a time.
  EndingSignalWatch();
  // Puts the previous handlers back.
  ~EndingSignalWatch();
  EndingSignalWatch(const EndingSignalWatch&) = delete;
  EndingSignalWatch& operator=(const EndingSignalWatch&) = delete;

  // The first ending signal that arrived, or 0.
  int Taken() const;
  // Readable once a signal has arrived; for waits with other input.
  int Descriptor() const { return readEnd_.Get(); }

  // Puts the previous handlers back and delivers the taken signal again
  // with its default action, which ends the program (status 128 + n in a
  // shell). Returns when no signal was taken.
  void EndBySignal();

 private:
  void Restore();

  FileDescriptor readEnd_;
  FileDescriptor writeEnd_;
  std::array<struct sigaction, 5> previous_{};
  bool installed_ = false;
};

}  // namespace platform
