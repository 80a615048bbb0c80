// Fuzz target: any bytes as DORCOMM.DAT, read by both readers.
//
// Each input is written to a file in a private directory and read as
// dorlink reads it (four texts) and as dorsetup reads it (numbers and the
// parity word). A reader may refuse the file only with error 62; what it
// reads stays within the item limits; and settings that the number
// reader gives back, written with the writer's format, read back the
// same.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "link/common/errors.h"
#include "link/common/link_settings.h"
#include "link/common/settings_items.h"

namespace {

// A private directory, in memory where the host has one.
std::string SettingsPath() {
  std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/settings-fuzz-XXXXXX"
                                                        : "/tmp/settings-fuzz-XXXXXX";
  const char* directory = ::mkdtemp(pattern.data());
  if (directory == nullptr) std::abort();
  return std::string(directory) + "/DORCOMM.DAT";
}

const std::string& Path() {
  static const std::string path = SettingsPath();
  return path;
}

// The file and its directory go when the fuzzer ends.
void RemoveSettings() {
  ::unlink(Path().c_str());
  ::rmdir(Path().substr(0, Path().rfind('/')).c_str());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "settings reader: %s\n", what);
    std::abort();
  }
}

bool ItemFits(const std::string& item) { return item.size() <= dor::kMaxItemLength; }

bool NumberFits(long value) { return value >= 0 && value <= dor::kMaxItemNumber; }

// The writer's format reads back as what was written when the parity word
// holds no double quote and no end mark.
bool RoundTrips(const dor::LinkSettings& settings) {
  return settings.parity.find('"') == std::string::npos &&
         settings.parity.find('\x1a') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The path is made first, so that it is still there when the removal
  // runs at exit.
  const std::string& path = Path();
  static const bool registered = std::atexit(RemoveSettings) == 0;
  (void)registered;
  WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));

  try {
    dor::LinkSettingsText text = dor::ReadLinkSettingsText(path);
    Check(ItemFits(text.baudRate) && ItemFits(text.parity) && ItemFits(text.dataBits) &&
              ItemFits(text.stopBits),
          "a text item is longer than an item may be");
  } catch (const dor::LinkError& error) {
    Check(error.number == dor::kErrorInputPastEnd, "text reader: an error other than 62");
  }

  dor::LinkSettings numbers;
  try {
    numbers = dor::ReadLinkSettings(path);
  } catch (const dor::LinkError& error) {
    Check(error.number == dor::kErrorInputPastEnd, "number reader: an error other than 62");
    return 0;
  }
  Check(NumberFits(numbers.baudRate) && NumberFits(numbers.dataBits) &&
            NumberFits(numbers.stopBits),
        "a number outside 0 to the item limit");
  Check(ItemFits(numbers.parity), "the parity word is longer than an item may be");

  if (RoundTrips(numbers)) {
    WriteFile(path, dor::FormatLinkSettings(numbers));
    dor::LinkSettings again = dor::ReadLinkSettings(path);
    Check(again.baudRate == numbers.baudRate && again.parity == numbers.parity &&
              again.dataBits == numbers.dataBits && again.stopBits == numbers.stopBits,
          "written settings read back differently");
  }
  return 0;
}
