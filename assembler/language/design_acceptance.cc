// Loading and accepting a design.
#include "assembler/language/design_acceptance.h"

#include "assembler/language/design_header.h"
#include "assembler/language/design_loader.h"

namespace korvex {

bool AcceptDesign(Design& design, platform::Sink& console) {
  // The order matters: a truncated design stops here silently, its message already written, and
  // the part type must be decoded before the pin lists, whose lengths come from its counts.
  return !DesignTruncated(design.store) && CheckKeywords(design.store, console) &&
         DecodePartType(design.store, design.header, console) &&
         ReadPinLists(design.store, design.header, console);
}

bool LoadAcceptedDesign(platform::InputFile& file, Design& design, platform::Sink& console) {
  // StartLoading leaves these two alone and TakeLine sets them only while 0, so a line number from
  // an earlier pass would otherwise stay.
  design.store.functionTableLine = 0;
  design.store.descriptionLine = 0;
  LoadDesignFile(file, design.store, console);
  return AcceptDesign(design, console);
}

bool LoadAcceptedDesign(std::string_view fileBytes, Design& design, platform::Sink& console) {
  design.store.functionTableLine = 0;
  design.store.descriptionLine = 0;
  LoadDesign(fileBytes, design.store, console);
  return AcceptDesign(design, console);
}

}  // namespace korvex
