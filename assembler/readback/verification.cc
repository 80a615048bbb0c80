// The verification of a dump against a design.
#include "assembler/readback/verification.h"

#include "assembler/language/part_type.h"
#include "assembler/language/pin_labels.h"

namespace korvex::readback {

// Compares a dump with the image of a design and reports the result as text. VerifyDump reads the
// dump for the part named in the design's header, reduces the design's words to bytes with
// ImageBytes, and compares the two images address by address. DesignPinLabels supplies the pin
// names that the report lines use.
std::vector<uint8_t> ImageBytes(const DesignImage& image) {
  std::vector<uint8_t> bytes(static_cast<size_t>(image.device.addressCount));
  for (size_t a = 0; a < bytes.size(); ++a) {
    bytes[a] = static_cast<uint8_t>(image.device.words[a] & 0xFF);
  }
  return bytes;
}

PinLabels DesignPinLabels(const DesignHeader& header) {
  PinLabels labels;
  const PartLabels pins = LabelDesignPins(header);
  for (const PinLabel& pin : pins.inputs) labels.inputs.push_back(WrittenLabel(pin));
  for (const PinLabel& pin : pins.outputs) labels.outputs.push_back(WrittenLabel(pin));
  return labels;
}

Verification VerifyDump(const Design& design, const DesignImage& image, std::string_view dump,
                        std::optional<dumps::DumpForm> form) {
  Verification verification;
  const PartType part = HeaderPart(design.header);
  // A form given by the caller wins; the content is examined only when there is none.
  verification.reading =
      dumps::ReadDump(dump, form ? *form : dumps::RecogniseDumpForm(dump), part.inputs);
  // Here differences is still 0 and the report empty, so a caller must look at reading.ok before
  // taking 0 as a match.
  if (!verification.reading.ok) return verification;
  const std::vector<uint8_t> expected = ImageBytes(image);
  const std::vector<AddressDifference> differences =
      CompareImages(part, expected, verification.reading.image);
  const PinLabels pins = DesignPinLabels(design.header);
  for (const AddressDifference& difference : differences) {
    verification.report += DifferenceLine(pins, difference);
  }
  verification.differences = differences.size();
  verification.report += OutputDifferenceLines(part, pins, expected, verification.reading.image);
  verification.report += ComparisonSummary(part, differences.size());
  return verification;
}

}  // namespace korvex::readback
