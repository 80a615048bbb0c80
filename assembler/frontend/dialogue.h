// The top level of korvex: the passes of the console dialogue (banner,
// file names, loading and checking the design), the menu loop and the
// restart prompt. It owns the design data and both files.
#pragma once

#include "platform/console/console.h"
#include "platform/files/sink.h"

namespace korvex {

// Runs korvex on the console until the user ends it. Returns the exit
// status: 0 after the restart prompt's end or the console's end at the
// menu, 1 after a console end at a file-name or restart prompt or a file
// failure (reported on errors as "korvex: ...").
int RunDialogue(platform::ConsoleInput& input, platform::FdSink& console,
                platform::Sink& errors);

}  // namespace korvex
