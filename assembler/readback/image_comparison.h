// A device image compared with the image a design gives: only the bits
// of the part's outputs count (bit k-1 for output k; the upper four bits
// of a 4-output part are not looked at). The report names every level by
// its pin, and sums the differences up per output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/language/part_type.h"

namespace korvex::readback {

struct AddressDifference {
  int address = 0;
  uint8_t expected = 0;  // output bits only
  uint8_t read = 0;
};

// Both images hold part.AddressCount() bytes. The differences in rising
// address order.
std::vector<AddressDifference> CompareImages(const PartType& part,
                                             const std::vector<uint8_t>& expected,
                                             const std::vector<uint8_t>& read);

// The pin names to report levels under, as the design declares them ("/G2"
// for a pin declared with '/'): input i is address bit i-1, output k data
// bit k-1. One name for every input and output of the part.
struct PinLabels {
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
};

// "0005: A0=H A1=L A2=H G1=H /G2=L EXPECTED Y0=L Y5=H* READ Y0=L Y5=L*"
// with every output in both lists and '*' after the levels that differ,
// then a line feed. Levels are those at the pins.
std::string DifferenceLine(const PinLabels& pins, const AddressDifference& difference);

// One line for every output that differs at some address, in pin order:
// "Y5: 1 OF 32 ADDRESSES DIFFER, 1 READ L FOR H, 0 READ H FOR L", and
// when the output reads one level at every address of the part while the
// design gives it both, " (READS L AT EVERY ADDRESS)" (or H) after it: a
// dead output. Levels are those at the pins; both images hold
// part.AddressCount() bytes.
std::string OutputDifferenceLines(const PartType& part, const PinLabels& pins,
                                  const std::vector<uint8_t>& expected,
                                  const std::vector<uint8_t>& read);

// "N OF M ADDRESSES DIFFER" or "ALL M ADDRESSES MATCH", then a line feed.
std::string ComparisonSummary(const PartType& part, size_t differences);

}  // namespace korvex::readback
