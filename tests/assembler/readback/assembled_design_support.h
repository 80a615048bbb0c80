// Test support for the read-back: a design text put through korvex's own
// loader, design header, programming data and simulation, for round trips
// between designs and device images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::testing {

struct AssembledDesign {
  bool accepted = false;        // loaded, keywords and header sound
  std::vector<uint8_t> image;   // the data bytes of the Intel HEX it writes
  std::string intelHex;         // the I operation's report
  std::string asciiHex;         // the H operation's report
  std::string sRecords;         // the S-records of -f srec
  std::string simulation;       // the S operation's report
  std::string console;          // everything on the console, the loader's lines included
};

AssembledDesign AssembleDesign(std::string_view text);

}  // namespace korvex::testing
