// The verification of a dump against a design.
#include "assembler/readback/verification.h"

#include "assembler/engine/device_image.h"
#include "assembler/engine/pin_labels.h"
#include "assembler/engine/prepared_equations.h"

namespace korvex::readback {

PartType DesignPart(const DesignHeader& header) {
  return PartType{header.inputCount, header.outputCount, 'P'};
}

std::vector<uint8_t> DesignImage(const Design& design) {
  const PartType part = DesignPart(design.header);
  const PreparedEquations prepared =
      PrepareEquations(design, part.outputs, design.header.pinPolarity);
  const DeviceImage image = ComputeDeviceImage(prepared, part.inputs);
  std::vector<uint8_t> bytes(part.AddressCount());
  for (size_t a = 0; a < bytes.size(); ++a) bytes[a] = static_cast<uint8_t>(image.words[a] & 0xFF);
  return bytes;
}

PinLabels DesignPinLabels(const DesignHeader& header) {
  PinLabels labels;
  const PartLabels pins = LabelDesignPins(header);
  for (const PinLabel& pin : pins.inputs) labels.inputs.push_back(WrittenLabel(pin));
  for (const PinLabel& pin : pins.outputs) labels.outputs.push_back(WrittenLabel(pin));
  return labels;
}

Verification VerifyDump(const Design& design, std::string_view dump,
                        std::optional<dumps::DumpForm> form) {
  Verification verification;
  const PartType part = DesignPart(design.header);
  verification.reading =
      dumps::ReadDump(dump, form ? *form : dumps::RecogniseDumpForm(dump), part.inputs);
  if (!verification.reading.ok) return verification;
  const std::vector<uint8_t> expected = DesignImage(design);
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
