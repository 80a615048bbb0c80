// The read-back modes of the command line: a device read back verified
// against its design (--verify), and a design recovered from a device
// read back (--recover). Both read the dump in any of its three forms,
// refuse one that cannot stand for the part with status 2, and report as
// the batch mode does.
#pragma once

#include "assembler/frontend/command_line.h"
#include "platform/files/sink.h"

namespace korvex {

// Loads and checks the design as the batch mode does, then compares the
// dump with its image: the differing addresses and the summary on
// standardOutput. Returns 0 when all match, 1 when any differ or the
// design is refused, 2 when the dump cannot be read or stand for the part.
int RunVerify(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors);

// Writes the recovered design to the output file or standardOutput.
// Returns 0 when it is written, 1 when no design within the limits holds
// the image (nothing is written), 2 for a dump that cannot be read or
// stand for the part, or an output that cannot be written.
int RunRecover(const CommandLine& line, platform::Sink& standardOutput, platform::Sink& errors);

}  // namespace korvex
