// Reading and writing part types.
#include "assembler/language/part_type.h"

namespace korvex {

// Decodes part types by matching single characters and writes them back by joining counts and
// letter. ParsePartType strips the prefix, then compares the spelled length with the text to
// refuse anything left over.
std::optional<PartType> DecodePartCounts(std::string_view text, size_t* spelled) {
  // Reading past the end gives a blank, which no case accepts, so "12" fails at the letter.
  auto at = [&](size_t i) { return i < text.size() ? text[i] : ' '; };
  PartType part;
  size_t letter = 1;
  switch (at(0)) {
    case '5': part.inputs = 5; break;
    case '8': part.inputs = 8; break;
    case '9': part.inputs = 9; break;
    case '1':
      letter = 2;
      switch (at(1)) {
        case '0': part.inputs = 10; break;
        case '1': part.inputs = 11; break;
        case '2': part.inputs = 12; break;
        default: return std::nullopt;
      }
      break;
    default:
      return std::nullopt;
  }
  part.letter = at(letter);
  if (part.letter != 'P' && part.letter != 'R') return std::nullopt;
  switch (at(letter + 1)) {
    case '4': part.outputs = 4; break;
    case '8': part.outputs = 8; break;
    default: return std::nullopt;
  }
  // "12P8" has its letter at 2 and yields 4, "5R4" yields 3; on failure spelled stays untouched.
  if (spelled) *spelled = letter + 2;
  return part;
}

std::optional<PartType> ParsePartType(std::string_view text) {
  if (text.substr(0, 3) != "KVR") return std::nullopt;
  text.remove_prefix(3);
  size_t spelled = 0;
  const std::optional<PartType> part = DecodePartCounts(text, &spelled);
  if (!part || spelled != text.size()) return std::nullopt;
  return part;
}

std::string PartTypeName(const PartType& part) {
  return "KVR" + std::to_string(part.inputs) + part.letter + std::to_string(part.outputs);
}

PartType HeaderPart(const DesignHeader& header) {
  // The fields go in declaration order, letter last, unlike the written form.
  return PartType{header.inputCount, header.outputCount, header.typeLetter};
}

}  // namespace korvex
