// Fuzz target: any keys typed into dorsetup, on the in-memory screen.
//
// The first byte chooses the settings file the dialogue starts from (the
// delivered one, others with values outside the lists, one that is too
// short, none at all); every further byte is a key, a zero byte and the
// byte after it an extended key. The dialogue runs until it ends or the
// keys run out. Whatever was typed, DORCOMM.DAT is afterwards the file
// as it was, or a whole record of values that dorsetup can produce from
// it in the written format with a legal combination, and nothing else is
// left in its directory.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "link/common/errors.h"
#include "link/common/link_settings.h"
#include "link/setup/setup_dialogue.h"
#include "platform/terminal/memory_screen.h"

namespace {

const std::array<std::string_view, 7> kStoredFiles = {
    std::string_view("9600,\"None\",8,1\r\n\x1a"),
    std::string_view("1200,\"Even\",7,2\r\n\x1a"),
    std::string_view("75,\"none\",4,1\r\n\x1a"),
    std::string_view("300, Odd ,3,9\r\n"),
    std::string_view("19200,\"None\",8,1\r\n\x1a"),
    std::string_view("9600,None,8\r\n"),
    std::string_view(),  // no file
};

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "dorsetup keys: %s\n", what);
    std::abort();
  }
}

const std::string& Directory() {
  static const std::string directory = [] {
    std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/setup-fuzz-XXXXXX"
                                                          : "/tmp/setup-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return directory;
}

std::string Path() { return Directory() + "/DORCOMM.DAT"; }

void RemoveDirectory() {
  ::unlink(Path().c_str());
  ::rmdir(Directory().c_str());
}

std::string ReadAll(const std::string& path, bool& exists) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  exists = file != nullptr;
  std::string bytes;
  if (file == nullptr) return bytes;
  int c;
  while ((c = std::getc(file)) != EOF) bytes.push_back(static_cast<char>(c));
  std::fclose(file);
  return bytes;
}

int EntriesInDirectory() {
  DIR* dir = ::opendir(Directory().c_str());
  if (dir == nullptr) std::abort();
  int count = 0;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    if (name != "." && name != "..") ++count;
  }
  ::closedir(dir);
  return count;
}

bool Among(long value, std::initializer_list<long> values) {
  for (long v : values) {
    if (v == value) return true;
  }
  return false;
}

// A rewritten file: the written format of a value set that dorsetup can
// reach from stored, with a legal combination.
void CheckRewritten(const std::string& bytes, const dor::LinkSettings& stored) {
  dor::LinkSettings written = dor::ReadLinkSettings(Path());
  Check(bytes == dor::FormatLinkSettings(written), "the file is not in the written format");
  Check(Among(written.baudRate, {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600}),
        "a rate that is not in the list");
  bool listedParity = written.parity == "None" || written.parity == "Even" ||
                      written.parity == "Odd" || written.parity == "Mark" ||
                      written.parity == "Space";
  Check(listedParity || written.parity == stored.parity, "a parity word from nowhere");
  Check(Among(written.dataBits, {4, 5, 6, 7, 8}) || written.dataBits == stored.dataBits,
        "data bits from nowhere");
  Check(Among(written.stopBits, {1, 2}) || written.stopBits == stored.stopBits,
        "stop bits from nowhere");
  Check(!(written.parity == "None" && written.dataBits == 4), "None with 4 data bits written");
  Check(!(listedParity && written.parity != "None" && written.dataBits == 8),
        "parity with 8 data bits written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const bool registered = (Directory(), std::atexit(RemoveDirectory) == 0);
  (void)registered;

  std::string_view stored = kStoredFiles[data[0] % kStoredFiles.size()];
  const std::string path = Path();
  ::unlink(path.c_str());
  if (!stored.empty()) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(stored.data(), 1, stored.size(), file);
    std::fclose(file);
  }
  dor::LinkSettings storedSettings;
  bool readable = true;
  try {
    storedSettings = dor::ReadLinkSettings(path);
  } catch (const dor::LinkError&) {
    readable = false;
  }

  platform::MemoryScreen screen;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      screen.TypeExtendedKey(data[++i]);
    } else {
      screen.TypeKeys(std::string(1, static_cast<char>(data[i])));
    }
  }
  try {
    dor::RunSetup(screen, path);
  } catch (const platform::KeyboardScriptEnded&) {
  } catch (const dor::ProgramEnd&) {
  }

  bool exists = false;
  std::string after = ReadAll(path, exists);
  Check(exists == !stored.empty(), "DORCOMM.DAT was created or removed");
  Check(EntriesInDirectory() == (stored.empty() ? 0 : 1), "something was left beside the file");
  if (after != stored) {
    Check(readable, "a file that could not be read was rewritten");
    CheckRewritten(after, storedSettings);
  }
  return 0;
}
