// Test support for the equation engine and the listings: a design put
// together directly from its lines and pin names, without the loader or
// the header reader, so that the evaluators can be exercised on exactly
// the text and pin table a case needs.
#pragma once

#include <string>
#include <vector>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "platform/files/sink.h"

namespace korvex::testing {

// Stores the lines as the loader would (each followed by its separator
// blank, an empty line as one blank) and notes the FUNCTION TABLE and
// DESCRIPTION lines.
DesignStore StoreLines(const std::vector<std::string>& lines);

// Fills the pin table: inputs in slots 1.., outputs in slots 13..; a name
// written with a leading '/' is stored without it and with polarity false.
// Sets the counts to the numbers of names given.
void SetPins(DesignHeader& header, const std::vector<std::string>& inputs,
             const std::vector<std::string>& outputs);

// A name as the pin table stores it: right-aligned in 8 characters.
Name StoredName(const std::string& name);

// Input levels that spell address (pin 1 least significant).
Levels LevelsOfAddress(int address);

// Levels[1..count] as a string.
std::string LevelString(const Levels& levels, int count);

// A design with its console and, when wanted, an output file in memory.
struct StoredDesign {
  Design design;
  platform::MemorySink console;
  platform::MemorySink file;
  bool toFile = false;

  Channels MakeChannels() { return Channels{console, toFile ? &file : nullptr}; }
};

}  // namespace korvex::testing
