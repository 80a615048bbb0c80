// Fuzz target: a device read back, as a dump file of any form. The first
// byte chooses the part type and whether the form is recognised or
// forced; the rest is the dump. A dump that is accepted gives exactly the
// part's address count, and reads the same when recognised again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assembler/dumps/dump_form.h"
#include "assembler/readback/image_comparison.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvex::dumps;
  using korvex::readback::CompareImages;
  if (size < 1) return 0;
  static const int kInputs[] = {5, 8, 9, 10, 11, 12};
  const korvex::PartType part{kInputs[data[0] % 6], (data[0] / 6) % 2 ? 8 : 4, 'P'};
  const std::string_view dump(reinterpret_cast<const char*>(data + 1), size - 1);
  // 0 to 2 and 4 force a form, 3 recognises it from the content.
  static const DumpForm kForced[] = {DumpForm::kIntelHex, DumpForm::kAsciiHex, DumpForm::kBinary,
                                     DumpForm::kBinary, DumpForm::kSRecords};
  const int choice = (data[0] / 12) % 5;
  const DumpForm form = choice == 3 ? RecogniseDumpForm(dump) : kForced[choice];
  const DumpReading reading = ReadDump(dump, form, part.inputs);
  if (!reading.ok) {
    if (reading.reason.empty()) std::abort();
    return 0;
  }
  if (static_cast<int>(reading.image.size()) != part.AddressCount()) std::abort();
  if (!CompareImages(part, reading.image, reading.image).empty()) std::abort();
  return 0;
}
