// The pin names of a recovered design: given names, or I1..In and O1..Om
// (input 1 is address bit 0, output 1 data bit 0). A given name must read
// back as exactly that name wherever the design writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assembler/readback/part_type.h"

namespace korvex::readback {

struct DesignPins {
  std::vector<std::string> inputs;   // one per input of the part
  std::vector<std::string> outputs;  // one per output
};

// I1..In and O1..Om.
DesignPins DefaultPins(const PartType& part);

// Why the name cannot be a pin name of a recovered design, or nothing:
// 1 to 8 printable characters, none of them a blank or one of
// / , * + ( ) = : . ; and not beginning with '-'.
std::string PinNameProblem(std::string_view name);

// Why the pins cannot be those of the part (a count that does not match,
// a name that cannot be a pin name, a name given twice), or nothing.
std::string PinsProblem(const PartType& part, const DesignPins& pins);

}  // namespace korvex::readback
