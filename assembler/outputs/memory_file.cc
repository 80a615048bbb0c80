// The $readmemh memory file.
#include "assembler/outputs/memory_file.h"

#include <algorithm>
#include <string>

#include "assembler/design/number_text.h"
#include "assembler/language/part_type.h"
#include "assembler/outputs/hdl_names.h"

namespace korvex {

void WriteMemoryFile(const Design& design, const DesignImage& designImage, std::string_view designFile,
                     platform::Sink& out) {
  const DesignHeader& header = design.header;
  const DeviceImage& image = designImage.device;
  // The upper bound matches the 0xFF mask on the data words below; the lower one guarantees at
  // least one digit a line.
  const int outputs = std::clamp<int>(header.outputCount, 1, 8);
  // Rounded up to whole digits: 4 outputs give 1 digit, 6 or 8 give 2.
  const int digits = (outputs + 3) / 4;
  const std::string last = std::to_string(image.addressCount - 1);

  std::string text;
  // Three characters an address cover two digits and the line end; 512 is room for the header.
  text.reserve(512 + static_cast<size_t>(image.addressCount) * 3);
  // CommentText keeps the name on this comment line; a line break in it would put the remainder
  // among the data words.
  text += "// The device image of the design " + CommentText(designFile) + ", part type " +
          PartTypeName(HeaderPart(header)) + ",\n";
  text += "// for $readmemh, written by korvex: the data words of addresses 0 to " + last +
          ",\n";
  text += "// one a line in rising order, " + std::to_string(digits * 4) +
          " bits each; input 1 is address bit 0,\n";
  text += "// output 1 data bit 0, and H is 1.\n";
  for (int address = 0; address < image.addressCount; ++address) {
    AppendHexDigits(text, image.words[address] & 0xFF, digits);
    text += '\n';
  }
  out.Write(text);
}

}  // namespace korvex
