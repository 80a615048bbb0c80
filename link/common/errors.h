// The error numbers of the link programs, and the two routines through
// which both programs report: ShowNotice and FatalError.
#pragma once

#include <string>
#include <string_view>

#include "platform/serial/serial_port.h"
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
  ErrorNumber number;
  std::string detail;  // plain words for standard error
};

// Thrown to end the program; main restores the terminal, writes cause
// (when not empty) as one line on standard error and exits with status.
struct ProgramEnd {
  int status;
  std::string cause;
};

// Plain words for an error number.
std::string ErrorMeaning(ErrorNumber number);

// The error number for a failed system call on a file: 53 not found, 61
// disk full, 70 write-protected or read-only, 67 too many files, 64 bad
// name, 72 any other input/output error.
ErrorNumber ErrorNumberForErrno(int errnoValue);

// The error number of a port failure: 24 time-out, 57 line error, 64
// refused options, 68 no such port, 69 receive buffer overflow.
ErrorNumber ErrorNumberFor(platform::PortFault fault);
// A port failure as the program's failure, with its number and detail.
LinkError LinkErrorFor(const platform::PortFailure& failure);

// The cause line of a fatal error for standard error: "error N: " and the
// detail, or the plain words of the number when there is no detail.
std::string FatalCause(ErrorNumber number, std::string_view detail);

// "<<" text ">>" at the cursor in bright white, then normal colour again.
void ShowNotice(platform::Screen& screen, std::string_view text);

// Beeps and shows the notice "<<Sorry, NON-RECOVERABLE ERROR  N>>" at the
// cursor, without ending the program.
void ShowFatalNotice(platform::Screen& screen, ErrorNumber number);

// Beeps, shows the non-recoverable notice for number and ends the program
// (throws ProgramEnd) without clearing the screen.
[[noreturn]] void FatalError(platform::Screen& screen, ErrorNumber number,
                             std::string_view detail = {});

}  // namespace dor
