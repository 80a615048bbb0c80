// The pin names of a recovered design: the names given for the first
// inputs and outputs, and for the pins beyond them the labels of unnamed
// pins, I<i> and O<k> (input 1 is address bit 0, output 1 data bit 0). A
// given name must read back as exactly that name wherever the design
// writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assembler/language/part_type.h"

namespace korvex::readback {

struct DesignPins {
  std::vector<std::string> inputs;   // one per input of the part
  std::vector<std::string> outputs;  // one per output
};

// I1..In and O1..Om.
DesignPins DefaultPins(const PartType& part);

// The given names, then I<i> and O<k> for the pins that they leave out
// (the labels of pin_labels.h). The given names must be sound (PinsProblem).
DesignPins CompletePins(const PartType& part, const DesignPins& given);

// Why the name cannot be a pin name of a recovered design, or nothing:
// 1 to 8 printable characters, none of them a blank or one of
// / , * + ( ) = : . ; not beginning with '-' and no word of the design
// file's layout (pin_labels.h).
std::string PinNameProblem(std::string_view name);

// Why the names cannot be given to the first pins of the part (more names
// than the part has inputs or outputs, a name that cannot be a pin name, a
// name given twice, the name of a pin that they leave out), or nothing.
std::string PinsProblem(const PartType& part, const DesignPins& pins);

}  // namespace korvex::readback
