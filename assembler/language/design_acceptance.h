// The one routine by which a design file becomes a design that may be
// assembled: loaded into the store, then accepted when it fits the store,
// carries both keyword lines, names a part type and has pin lists that
// read. The dialogue, the batch mode, the fuzz targets and the writer of
// recovered designs all take a design through it.
#pragma once

#include <string_view>

#include "assembler/design/design.h"
#include "platform/files/input_file.h"
#include "platform/files/sink.h"

namespace korvex {

// Whether the loaded design may be assembled; the first design error
// stops the checks after its message on the console (a design that
// exceeded the store has had its message from the loader).
bool AcceptDesign(Design& design, platform::Sink& console);

// A new pass over design: the keyword lines cleared, the design file
// (read from the open file, or held in memory) loaded with its progress
// and summary on the console, then accepted.
bool LoadAcceptedDesign(platform::InputFile& file, Design& design, platform::Sink& console);
bool LoadAcceptedDesign(std::string_view fileBytes, Design& design, platform::Sink& console);

}  // namespace korvex
