// The error numbers of the link programs, and the two routines through
// which both programs report: ShowNotice and FatalError.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/screen.h"

namespace dor {

enum ErrorNumber : int {
  kErrorListPastEnd = 4,
  kErrorDeviceTimeout = 24,
  kErrorFileNotFound = 53,
  kErrorDeviceIo = 57,
  kErrorDiskFull = 61,
  kErrorInputPastEnd = 62,
  kErrorBadFileName = 64,
  kErrorTooManyFiles = 67,
  kErrorDeviceUnavailable = 68,
  kErrorBufferOverflow = 69,
  kErrorWriteProtected = 70,
  kErrorDiskNotReady = 71,
  kErrorDiskMedia = 72,
};

// A failure with its error number, raised where it happens and taken by
// the program's error handler.
struct LinkError {
  int number;
  std::string detail;  // plain words for standard error
};

// Thrown to end the program; main restores the terminal, writes cause
// (when not empty) as one line on standard error and exits with status.
struct ProgramEnd {
  int status;
  std::string cause;
};

// Plain words for an error number.
std::string ErrorMeaning(int number);

// "<<" text ">>" at the cursor in bright white, then normal colour again.
void ShowNotice(platform::Screen& screen, std::string_view text);

// Beeps, shows the non-recoverable notice for number and ends the program
// (throws ProgramEnd) without clearing the screen.
[[noreturn]] void FatalError(platform::Screen& screen, int number,
                             std::string_view detail = {});

}  // namespace dor
