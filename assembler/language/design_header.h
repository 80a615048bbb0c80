// The design header: the part type (input and output counts) and the two
// pin lists (the pin table, the numbers of names listed and the line where
// the equations begin), read with the scanner.
#pragma once

#include "assembler/design/design.h"
#include "platform/files/sink.h"

namespace korvex {

// Finds the first "KVR" outside comments and decodes the counts after it.
// On an invalid part type writes its message and returns false.
bool DecodePartType(const DesignStore& store, DesignHeader& header, platform::Sink& console);

// Reads the input and output pin lists from line 5 on. On too many names,
// or a list that runs off the end of the text, writes its message and
// returns false.
bool ReadPinLists(const DesignStore& store, DesignHeader& header, platform::Sink& console);

}  // namespace korvex
