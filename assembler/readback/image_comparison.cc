// Comparison of device images.
#include "assembler/readback/image_comparison.h"

#include "assembler/dumps/dump_reading.h"

namespace korvex::readback {
namespace {

// Compares two images of one part address by address and turns the outcome into report text.
// CompareImages lists the addresses whose output bits differ, and DifferenceLine spells out one
// entry of that list pin by pin. OutputDifferenceLines does not use the list but walks both images
// again for totals per output, while ComparisonSummary needs only the number of differing
// addresses. Nothing is kept between calls.
char Level(int bits, int bit) { return (bits >> bit) & 1 ? 'H' : 'L'; }

void AppendOutputs(std::string& line, const PinLabels& pins, int bits, int differing) {
  for (size_t k = 0; k < pins.outputs.size(); ++k) {
    line += ' ' + pins.outputs[k] + '=' + Level(bits, static_cast<int>(k));
    if ((differing >> k) & 1) line += '*';
  }
}

}  // namespace

std::vector<AddressDifference> CompareImages(const PartType& part,
                                             const std::vector<uint8_t>& expected,
                                             const std::vector<uint8_t>& read) {
  std::vector<AddressDifference> differences;
  // Masking both sides keeps bits above the part's outputs from counting: with 4 outputs, 0xF3 and
  // 0x03 are equal.
  const int mask = part.OutputMask();
  for (int address = 0; address < part.AddressCount(); ++address) {
    const int want = expected[address] & mask;
    const int got = read[address] & mask;
    if (want != got) {
      differences.push_back({address, static_cast<uint8_t>(want), static_cast<uint8_t>(got)});
    }
  }
  return differences;
}

std::string DifferenceLine(const PinLabels& pins, const AddressDifference& difference) {
  std::string line = dumps::HexAddress(difference.address) + ":";
  for (size_t i = 0; i < pins.inputs.size(); ++i) {
    line += ' ' + pins.inputs[i] + '=' + Level(difference.address, static_cast<int>(i));
  }
  // The XOR leaves a 1 for each output whose levels disagree: expected 0x21 and read 0x01 give
  // 0x20, so the output at index 5 gets its '*' in both lists.
  const int differing = difference.expected ^ difference.read;
  line += " EXPECTED";
  AppendOutputs(line, pins, difference.expected, differing);
  line += " READ";
  AppendOutputs(line, pins, difference.read, differing);
  return line + "\n";
}

std::string OutputDifferenceLines(const PartType& part, const PinLabels& pins,
                                  const std::vector<uint8_t>& expected,
                                  const std::vector<uint8_t>& read) {
  std::string lines;
  const std::string total = std::to_string(part.AddressCount());
  for (int k = 0; k < part.outputs; ++k) {
    // Addresses where the output reads L for an expected H and the
    // reverse; where the design and the dump have it at H.
    int lowForHigh = 0, highForLow = 0, expectedHigh = 0, readHigh = 0;
    // No mask is needed here, since k stays below part.outputs and picks out output bits only.
    for (int address = 0; address < part.AddressCount(); ++address) {
      const bool want = (expected[address] >> k) & 1;
      const bool got = (read[address] >> k) & 1;
      expectedHigh += want;
      readHigh += got;
      lowForHigh += want && !got;
      highForLow += !want && got;
    }
    if (lowForHigh + highForLow == 0) continue;
    std::string line = pins.outputs[k] + ": " + std::to_string(lowForHigh + highForLow) + " OF " + total +
                       " ADDRESSES DIFFER, " + std::to_string(lowForHigh) + " READ L FOR H, " +
                       std::to_string(highForLow) + " READ H FOR L";
    // An output that the design itself holds at one level gets no remark. With 32 addresses,
    // expectedHigh 1 and readHigh 0 give "READS L AT EVERY ADDRESS".
    const bool designHasBoth = expectedHigh > 0 && expectedHigh < part.AddressCount();
    if (designHasBoth && (readHigh == 0 || readHigh == part.AddressCount())) {
      line += readHigh == 0 ? " (READS L AT EVERY ADDRESS)" : " (READS H AT EVERY ADDRESS)";
    }
    lines += line + "\n";
  }
  return lines;
}

// differences counts addresses, not bits: an address with two wrong outputs counts once here but
// in both outputs' lines.
std::string ComparisonSummary(const PartType& part, size_t differences) {
  const std::string total = std::to_string(part.AddressCount());
  if (differences == 0) return "ALL " + total + " ADDRESSES MATCH\n";
  return std::to_string(differences) + " OF " + total + " ADDRESSES DIFFER\n";
}

}  // namespace korvex::readback
