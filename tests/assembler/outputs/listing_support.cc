// Test support for the listings and the programming formats.
#include "tests/assembler/outputs/listing_support.h"

#include "assembler/dumps/programming_data.h"
#include "assembler/engine/design_image.h"
#include "assembler/outputs/truth_table.h"
#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {

// Pins and counts are set straight into the header, so no header text is parsed. The counts are
// separate from the name lists because a part may have more pins than are named, such as three
// named inputs with inputCount 8.
StoredDesign MakeListingDesign(const std::vector<std::string>& lines,
                               const std::vector<std::string>& inputs,
                               const std::vector<std::string>& outputs,
                               int equationStartLine, int inputCount, int outputCount) {
  StoredDesign stored;
  stored.design.store = StoreLines(lines);
  DesignHeader& header = stored.design.header;
  SetPins(header, inputs, outputs);
  header.inputCount = static_cast<int16_t>(inputCount);
  header.outputCount = static_cast<int16_t>(outputCount);
  // Lines count from 1: in SmallDesign the value 8 is the line "O1 = A * B + C".
  header.equationStartLine = static_cast<int16_t>(equationStartLine);
  return stored;
}

StoredDesign SmallDesign() {
  // The goldens and the header echo test depend on these lines and their order.
  return MakeListingDesign(
      {"KVR5P4", "SMALL SAMPLE", "MIXED OPERATORS", "LINE FOUR IS NOT ECHOED",
       "; pins of the sample", ". INPUTS A B C D E", ". OUTPUTS O1 /O2 O3 O4",
       "O1 = A * B + C", "O2 = A :+: D ; declared /O2", "O3 = /E * B :*: C",
       "O4 = D + E", "FUNCTION TABLE", "A B C D E O1 O2 O3 O4", "DESCRIPTION",
       "A SAMPLE FOR THE LISTINGS"},
      {"A", "B", "C", "D", "E"}, {"O1", "/O2", "O3", "O4"}, 8, 5, 4);
}

// Set stored.toFile before the call, because the channels are made here. Output adds to what
// stored already holds, so clear the console before comparing a second run.
void RunOperation(StoredDesign& stored, char letter) {
  const Design& d = stored.design;
  Channels channels = stored.MakeChannels();
  const DesignImage image = ComputeDesignImage(d);
  switch (letter) {
    case 'T': ListTruthTable(d, image, Listing::kTruthTable, channels); break;
    case 'B': ListTruthTable(d, image, Listing::kBriefTable, channels); break;
    case 'A': ListTruthTable(d, image, Listing::kHexTable, channels); break;
    case 'I': dumps::WriteProgrammingData(image, dumps::ProgrammingFormat::kIntelHex, channels); break;
    case 'H': dumps::WriteProgrammingData(image, dumps::ProgrammingFormat::kAsciiHex, channels); break;
    // The failure is recorded without stopping the test, and nothing is listed.
    default: ADD_FAILURE() << "no operation " << letter; break;
  }
}

::testing::AssertionResult MatchesGolden(const std::string& bytes, const std::string& name) {
  // The string_view selects the other overload; passing the string itself would call this function
  // again without end.
  return MatchesGolden(std::string_view(bytes), "assembler/outputs/fixtures/" + name);
}

}  // namespace korvex::testing
