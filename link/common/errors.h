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

// The error number for a failed system call on a file: 53 not found, 61
// disk full, 70 write-protected or read-only, 67 too many files, 64 bad
// name, 72 any other input/output error.
int ErrorNumberForErrno(int errnoValue);

// The cause line of a fatal error for standard error: "error N: " and the
// detail, or the plain words of the number when there is no detail.
std::string FatalCause(int number, std::string_view detail);

// "<<" text ">>" at the cursor in bright white, then normal colour again.
void ShowNotice(platform::Screen& screen, std::string_view text);

// Beeps and shows the notice "<<Sorry, NON-RECOVERABLE ERROR  N>>" at the
// cursor, without ending the program.
void ShowFatalNotice(platform::Screen& screen, int number);

// Beeps, shows the non-recoverable notice for number and ends the program
// (throws ProgramEnd) without clearing the screen.
[[noreturn]] void FatalError(platform::Screen& screen, int number,
                             std::string_view detail = {});

}  // namespace dor
