// One step of the link program with its error handling: the step runs
// after a step boundary, and a failure goes to the one error handler,
// which repeats the step (57, 24, 69) or ends the program (FatalError).
#pragma once

#include <functional>

#include "link/sender/link_session.h"

namespace dor {

// Consecutive device input/output errors (57) of one step after which the
// port counts as gone away and the program ends with FatalError 57.
constexpr int kMostDeviceErrorRetries = 100;

// Runs step after a step boundary until it succeeds. On a port failure
// or LinkError: 57 repeats the step without a message (after a short
// pause, at most kMostDeviceErrorRetries times in a row); 24 shows the
// notice "TIME OUT" and repeats it (with timeOutEnds set, ends the
// program through FatalError 24 instead); 69 sends XOFF, sets xoffSent, shows
// "OVERFLOW" and repeats it; any other number ends the program through
// FatalError. Events are taken before every attempt, so F10 ends a step
// that keeps failing.
void RunStep(LinkSession& session, const std::function<void()>& step);

}  // namespace dor
