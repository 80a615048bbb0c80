// The plain words for each error number, and the notice and fatal-error
// routines of the link programs.
#include "link/common/errors.h"

#include <cerrno>

namespace dor {

std::string ErrorMeaning(int number) {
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

int ErrorNumberForErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
      return kErrorFileNotFound;
    case ENOSPC:
    case EDQUOT:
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
      return kErrorDiskMedia;
  }
}

std::string FatalCause(int number, std::string_view detail) {
  std::string cause = "error " + std::to_string(number) + ": ";
  cause += detail.empty() ? ErrorMeaning(number) : std::string(detail);
  return cause;
}

void ShowNotice(platform::Screen& screen, std::string_view text) {
  screen.SetColour(15, 0);
  std::string notice = "<<";
  notice += text;
  notice += ">>";
  screen.Write(notice);
  screen.SetColour(7, 0);
}

void ShowFatalNotice(platform::Screen& screen, int number) {
  screen.Beep();
  // The number as the screen shows numbers: the place of its sign, then
  // the digits; the trailing blank is left out.
  std::string shown = number < 0 ? "-" : " ";
  shown += std::to_string(number < 0 ? -static_cast<long>(number) : number);
  ShowNotice(screen, "Sorry, NON-RECOVERABLE ERROR " + shown);
}

void FatalError(platform::Screen& screen, int number, std::string_view detail) {
  ShowFatalNotice(screen, number);
  throw ProgramEnd{1, FatalCause(number, detail)};
}

}  // namespace dor
