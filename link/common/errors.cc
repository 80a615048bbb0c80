// The plain words for each error number, and the notice and fatal-error
// routines of the link programs.
#include "link/common/errors.h"

#include <cerrno>

#include "link/common/screen_conventions.h"

namespace dor {

// The cases cover every enumerator of ErrorNumber; the default answers a number cast from outside
// them, so FatalCause has words to print whatever it is given.
std::string ErrorMeaning(ErrorNumber number) {
  switch (number) {
    case kErrorListPastEnd: return "a list of values was read past its end";
    case kErrorDeviceTimeout: return "device time-out";
    case kErrorFileNotFound: return "file not found";
    case kErrorDeviceIo: return "device input/output error";
    case kErrorDiskFull: return "disk full";
    case kErrorInputPastEnd: return "input past end";
    case kErrorBadFileName: return "bad file name";
    case kErrorTooManyFiles: return "too many files";
    case kErrorDeviceUnavailable: return "device unavailable";
    case kErrorBufferOverflow: return "communication buffer overflow";
    case kErrorWriteProtected: return "disk write-protected";
    case kErrorDiskNotReady: return "disk not ready";
    case kErrorDiskMedia: return "disk media error";
    default: return "unknown error";
  }
}

// Several errno values share one number, so callers that need the exact reason must carry it in
// the detail, as FileError does with strerror: EROFS and EACCES both give 70 but keep different
// texts.
ErrorNumber ErrorNumberForErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
      return kErrorFileNotFound;
    case ENOSPC:
    case EDQUOT:
    // A quota or a file size limit stops the file from growing even while the disk has room, so
    // both count as disk full.
    case EFBIG:
      return kErrorDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return kErrorWriteProtected;
    case EMFILE:
    case ENFILE:
      return kErrorTooManyFiles;
    case ENAMETOOLONG:
      return kErrorBadFileName;
    default:
      // Any value not listed lands here, 0 included, so call this only after a failure and with
      // errno taken before another call can change it.
      return kErrorDiskMedia;
  }
}

ErrorNumber ErrorNumberFor(platform::PortFault fault) {
  switch (fault) {
    case platform::PortFault::kTimeout: return kErrorDeviceTimeout;
    case platform::PortFault::kLineError: return kErrorDeviceIo;
    case platform::PortFault::kBadOptions: return kErrorBadFileName;
    case platform::PortFault::kUnavailable: return kErrorDeviceUnavailable;
    case platform::PortFault::kOverflow: return kErrorBufferOverflow;
  }
  // Reached only by a fault value that no case above names; it is reported as 57.
  return kErrorDeviceIo;
}

LinkError LinkErrorFor(const platform::PortFailure& failure) {
  return LinkError{ErrorNumberFor(failure.fault), failure.detail};
}

std::string FatalCause(ErrorNumber number, std::string_view detail) {
  std::string cause = "error " + std::to_string(number) + ": ";
  // The detail replaces the plain words instead of following them: number 53 without detail gives
  // "error 53: file not found".
  cause += detail.empty() ? ErrorMeaning(number) : std::string(detail);
  return cause;
}

void ShowNotice(platform::Screen& screen, std::string_view text) {
  screen.SetColour(kHighlight);
  std::string notice = "<<";
  notice += text;
  notice += ">>";
  screen.Write(notice);
  screen.SetColour(kNormal);
}

void ShowFatalNotice(platform::Screen& screen, ErrorNumber number) {
  screen.Beep();
  // The number as the screen shows numbers, without its trailing blank.
  std::string shown = DisplayedNumber(number);
  // Without this a blank would stand before the closing ">>". The text must not be empty here, as
  // pop_back on an empty string is undefined.
  shown.pop_back();
  ShowNotice(screen, "Sorry, NON-RECOVERABLE ERROR " + shown);
}

void FatalError(platform::Screen& screen, ErrorNumber number, std::string_view detail) {
  ShowFatalNotice(screen, number);
  // The detail travels only in the exception, not to the screen; RunLinkProgram catches it and
  // prints the cause after the terminal is restored.
  throw ProgramEnd{1, FatalCause(number, detail)};
}

}  // namespace dor
