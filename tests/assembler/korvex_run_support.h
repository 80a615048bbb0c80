// Test support for korvex: runs the built program with a piped dialogue in
// a fresh directory and collects everything it left behind; compares
// bytes with golden files; loads a design from text in-process (loader
// and design header) for tests of the engine and the listings.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "assembler/design/design.h"
#include "platform/files/sink.h"

namespace korvex::testing {

// A file placed in the run directory before korvex starts.
struct InputFile {
  std::string name;
  std::string bytes;
};

struct KorvexRun {
  std::string standardOutput;
  std::string standardError;
  int exitStatus = -1;  // the exit status, or 128 + the signal that ended it
  bool timedOut = false;
  // Every regular file in the run directory afterwards, by name, input
  // files included.
  std::map<std::string, std::string> files;
};

// Runs KORVEX_BINARY with the arguments in a fresh temporary directory,
// standard input fed from dialogue (then closed). A run that does not end
// within timeoutSeconds is killed and marked timedOut.
KorvexRun RunKorvex(std::string_view dialogue, const std::vector<InputFile>& files = {},
                    const std::vector<std::string>& arguments = {}, int timeoutSeconds = 60);

// The bytes of a file below tests/ (relativePath like
// "assembler/frontend/fixtures/NAME"); throws when it cannot be read.
std::string ReadTestFile(const std::string& relativePath);

// The bytes of an example design in examples/.
std::string ReadExample(const std::string& name);

// Compares actual with the golden file below tests/. With the environment
// variable KORVEX_UPDATE_GOLDEN=1 writes actual to it instead (and
// succeeds), so goldens can be produced and then checked by eye.
::testing::AssertionResult MatchesGolden(std::string_view actual,
                                         const std::string& relativePath);

// Bytes shown with C escapes, for readable failure messages.
std::string Escaped(std::string_view bytes);

// Loads design text into design as korvex does (loader, part type, pin
// lists), writing the console output to console. Returns true when the
// design passed the keyword check and the header and may be assembled.
bool LoadDesignText(std::string_view text, Design& design, platform::Sink& console);

// The lines of text (ended by LF or CR LF), without their line ends.
std::vector<std::string> TextLines(const std::string& text);

}  // namespace korvex::testing
