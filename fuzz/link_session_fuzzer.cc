// Fuzz target: a whole dorlink session on the in-memory screen and port,
// with any keys, any characters from the programmer and any port
// failures.
//
// Input: the first byte chooses the settings file (four that open the
// port, one it refuses, one too short, none); two bytes give the length
// of the transfer file T and that many bytes are its contents; the rest is
// a script of events, each an operation byte and its operands: a
// character or an extended key typed, F1, characters that arrive (with or
// without a line error on the last), the next sends or reads failing in
// one of the port's ways, or a pause. The events up to the first pause happen at
// once (the keys typed ahead), the next ones each time the session waits
// with nothing to do; the characters arrive one batch at each poll of the
// port. The session runs until F10, a fatal end, or the end of the
// script. Checked: nothing crashes or
// reads outside its tables, the cursor stays on the screen, and when the
// transfer ran to its end with a sound line, every byte of T up to its
// first byte 26 went out in order, in one piece.
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "link/common/errors.h"
#include "link/sender/dorlink.h"
#include "platform/serial/memory_port.h"
#include "platform/serial/line_settings.h"
#include "platform/terminal/memory_screen.h"

namespace {

const std::array<std::string_view, 7> kSettingsFiles = {
    std::string_view("9600,\"None\",8,1\r\n\x1a"),
    std::string_view("1200,\"Even\",7,2\r\n\x1a"),
    std::string_view(",,,\r\n"),
    std::string_view("110, Mark ,5,\r\n"),
    std::string_view("9600,\"None\",4,1\r\n\x1a"),
    std::string_view("9600,None,8\r\n"),
    std::string_view(),
};

// The failures a send or read can meet: the first three are repeated
// (57, 24, 69), the others end the program (64, 68).
constexpr std::array<platform::PortFault, 6> kFailures = {
    platform::PortFault::kLineError,  platform::PortFault::kTimeout,
    platform::PortFault::kOverflow,   platform::PortFault::kBadOptions,
    platform::PortFault::kUnavailable, platform::PortFault::kUnavailable,
};
constexpr std::size_t kMaxFile = 4096;

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "link session: %s\n", what);
    std::abort();
  }
}

const std::string& Directory() {
  static const std::string directory = [] {
    std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/link-fuzz-XXXXXX"
                                                          : "/tmp/link-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return directory;
}

void WriteFile(const std::string& name, std::string_view bytes, bool present) {
  std::string path = Directory() + "/" + name;
  ::unlink(path.c_str());
  if (!present) return;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void RemoveDirectory() {
  ::unlink((Directory() + "/DORCOMM.DAT").c_str());
  ::unlink((Directory() + "/T").c_str());
  ::rmdir(Directory().c_str());
}

struct Script {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  uint8_t Next() { return at < size ? data[at++] : 0; }
};

// The closing line of a transfer, in its reverse colours (received text
// may show the same characters, but in normal colour).
bool TransferEnded(const platform::MemoryScreen& screen) {
  constexpr std::string_view kClosing = " End Transmision...";
  for (int row = 1; row <= platform::kScrollRows; ++row) {
    std::string text = screen.Row(row);
    for (std::size_t at = text.find(kClosing); at != std::string::npos;
         at = text.find(kClosing, at + 1)) {
      int column = static_cast<int>(at) + 1;
      if (screen.AttributeAt(row, column + 1) == platform::Attribute(0, 15)) return true;
    }
  }
  return false;
}

// Applies the events of the script up to the next pause (or its end).
void ApplyEvents(Script& script, platform::MemoryScreen& screen, platform::MemoryPort& port,
                 bool& failures) {
  while (script.More()) {
    uint8_t op = script.Next();
    switch (op % 8) {
      case 0:
        screen.TypeKeys(std::string(1, static_cast<char>(script.Next())));
        break;
      case 1:
        screen.TypeExtendedKey(script.Next());
        break;
      case 2:
        screen.TypeExtendedKey(platform::kKeyF1);
        break;
      case 3:
        return;  // a pause
      case 4:
      case 5: {
        std::size_t n = script.Next();
        std::string bytes;
        while (n-- > 0 && script.More()) bytes.push_back(static_cast<char>(script.Next()));
        if (op % 8 == 5) {
          port.ArriveWithLineError(bytes);
          failures = true;
        } else {
          port.Arrive(bytes);
        }
        break;
      }
      case 6:
      case 7: {
        uint8_t operand = script.Next();
        platform::PortFault fault = kFailures[operand % kFailures.size()];
        int times = 1 + operand / kFailures.size() % 4;
        if (op % 8 == 6) {
          port.FailSends(fault, times);
        } else {
          port.FailReads(fault, times);
        }
        failures = true;
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const bool registered = (Directory(), std::atexit(RemoveDirectory) == 0);
  (void)registered;

  std::string_view settings = kSettingsFiles[data[0] % kSettingsFiles.size()];
  WriteFile("DORCOMM.DAT", settings, !settings.empty());
  std::size_t fileLength = (data[1] | data[2] << 8) % kMaxFile;
  if (fileLength > size - 3) fileLength = size - 3;
  std::string_view transfer(reinterpret_cast<const char*>(data) + 3, fileLength);
  WriteFile("T", transfer, true);

  platform::MemoryScreen screen;
  platform::MemoryPort port;
  Script script{data + 3 + fileLength, size - 3 - fileLength};
  bool failures = false;
  ApplyEvents(script, screen, port, failures);
  // The next events come when the session waits with nothing to do. A
  // transfer that ran to its end has shown its closing line by then.
  bool transferEnded = false;
  port.whenIdle = [&] {
    transferEnded = transferEnded || TransferEnded(screen);
    if (!script.More()) throw platform::PortScriptEnded{};
    ApplyEvents(script, screen, port, failures);
  };

  dor::DorlinkFiles files;
  files.settingsPath = Directory() + "/DORCOMM.DAT";
  files.directory = Directory();
  try {
    dor::RunDorlink(
        screen,
        [&](const platform::LineSettings&) -> platform::SerialPort& { return port; },
        files);
  } catch (const dor::ProgramEnd&) {
  } catch (const platform::KeyboardScriptEnded&) {
  } catch (const platform::PortScriptEnded&) {
  }

  Check(screen.CursorRow() >= 1 && screen.CursorRow() <= platform::kScreenRows,
        "the cursor left the rows");
  Check(screen.CursorColumn() >= 1 && screen.CursorColumn() <= platform::kScreenColumns,
        "the cursor left the columns");

  // With a sound line every byte of T before its first 26 went out.
  std::string sent = port.Sent();
  std::string_view expected = transfer.substr(0, transfer.find('\x1a'));
  if ((transferEnded || TransferEnded(screen)) && !failures && !expected.empty()) {
    Check(sent.find(expected) != std::string::npos, "the transfer did not send the file whole");
  }
  return 0;
}
