// Part types of devices read back.
#include "assembler/readback/part_type.h"

namespace korvex::readback {

// Converts between a part type's text and its counts. Parsing takes the input count off the front
// and then requires exactly two characters, so a name built from a parsed part parses back to it.
std::optional<PartType> ParsePartType(std::string_view text) {
  if (text.substr(0, 3) != "KVR") return std::nullopt;
  text.remove_prefix(3);
  PartType part;
  // Of KVR12P8 this leaves P8; a 1 followed by 3 falls through and is refused.
  if (text.size() >= 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '2') {
    part.inputs = 10 + (text[1] - '0');
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == '5' || text[0] == '8' || text[0] == '9')) {
    part.inputs = text[0] - '0';
    text.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  if (text.size() != 2 || (text[0] != 'P' && text[0] != 'R')) return std::nullopt;
  part.letter = text[0];
  if (text[1] != '4' && text[1] != '8') return std::nullopt;
  part.outputs = text[1] - '0';
  return part;
}

std::string PartTypeName(const PartType& part) {
  return "KVR" + std::to_string(part.inputs) + part.letter + std::to_string(part.outputs);
}

}  // namespace korvex::readback
