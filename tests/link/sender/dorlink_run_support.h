// One run of dorlink on the in-memory screen and port, in a scratch
// directory with a settings file, until it ends or runs out of script.
#pragma once

#include <string>

#include "platform/serial/line_settings.h"
#include "platform/serial/memory_port.h"
#include "platform/terminal/memory_screen.h"
#include "tests/link/common/scratch_directory_support.h"

namespace dortest {

extern const char* const kDefaultSettings;  // 9600,"None",8,1 CR LF 26

struct DorlinkRun {
  ScratchDirectory dir;
  platform::MemoryScreen screen;
  platform::MemoryPort port;
  platform::LineSettings line;  // the settings the port was opened with
  bool portOpened = false;
  bool ended = false;           // ended through ProgramEnd
  int status = -1;
  std::string cause;
  bool keysRanOut = false;      // the keyboard script ended while the prompt waited
  bool portScriptEnded = false; // the terminal loop waited with nothing scripted

  DorlinkRun();
  // Writes the settings file (kDefaultSettings unless given).
  void Settings(const std::string& bytes);
  // Writes a file in the scratch directory, for the prompt.
  void File(const std::string& name, const std::string& bytes);
  void Run();
};

std::string Repeat(char c, int count);

}  // namespace dortest
