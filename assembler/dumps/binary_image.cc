// The binary image writer and reader.
#include "assembler/dumps/binary_image.h"

#include <cstdint>
#include <string>
#include <vector>


namespace korvex::dumps {

// Turns a device image into raw bytes and back; the low byte of word n becomes byte n, and the
// whole string goes to the sink in one write.
void WriteBinaryImage(const DesignImage& designImage, platform::Sink& out) {
  const DeviceImage& image = designImage.device;
  std::string bytes(static_cast<size_t>(image.addressCount), '\0');
  for (int address = 0; address < image.addressCount; ++address) {
    bytes[static_cast<size_t>(address)] = static_cast<char>(image.words[address] & 0xFF);
  }
  out.Write(bytes);
}

DumpReading ReadBinaryDump(std::string_view dump, int inputs) {
  const size_t size = size_t{1} << inputs;
  // Raw bytes carry no marks or check sum, so the size is the sole test: 9 inputs ask for exactly
  // 512 bytes.
  if (dump.size() != size) {
    return DumpRefused("a binary image of " + std::to_string(dump.size()) +
                       " bytes; a part with " + std::to_string(inputs) + " inputs holds 2^" +
                       std::to_string(inputs) + " = " + std::to_string(size) + " bytes");
  }
  return DumpImage(std::vector<uint8_t>(dump.begin(), dump.end()));
}

}  // namespace korvex::dumps
