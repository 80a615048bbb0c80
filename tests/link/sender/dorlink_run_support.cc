// The in-memory run of dorlink shared by the link program's tests.
#include "tests/link/sender/dorlink_run_support.h"

#include "link/common/errors.h"
#include "link/sender/dorlink.h"

namespace dortest {

const char* const kDefaultSettings = "9600,\"None\",8,1\r\n\x1a";

// A run starts with valid settings; a test overwrites or removes the file before Run to get
// another case.
DorlinkRun::DorlinkRun() { Settings(kDefaultSettings); }

void DorlinkRun::Settings(const std::string& bytes) { WriteBytes(dir.File("DORCOMM.DAT"), bytes); }

void DorlinkRun::File(const std::string& name, const std::string& bytes) {
  WriteBytes(dir.File(name), bytes);
}

// Each way of stopping sets its own flag, and any other exception reaches the test. Flags are not
// cleared, so after a second Run those of the first are still set.
void DorlinkRun::Run() {
  dor::DorlinkFiles files;
  files.settingsPath = dir.File("DORCOMM.DAT");
  files.directory = dir.path();
  try {
    dor::RunDorlink(
        screen,
        [&](const platform::LineSettings& settings) -> platform::SerialPort& {
          line = settings;
          // Stays false when the run stops before the port is asked for.
          portOpened = true;
          return port;
        },
        files);
  } catch (const dor::ProgramEnd& end) {
    ended = true;
    status = end.status;
    cause = end.cause;
  } catch (const platform::KeyboardScriptEnded&) {
    keysRanOut = true;
  } catch (const platform::PortScriptEnded&) {
    portScriptEnded = true;
  }
}

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

}  // namespace dortest
