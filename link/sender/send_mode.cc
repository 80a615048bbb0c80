// The send from a script: the steps of the terminal mode's start-up and
// F1 transfer on a screen that shows nothing, then the wait for the
// awaited text with the drain of the terminal loop.
#include "link/sender/send_mode.h"

#include <chrono>
#include <cstring>
#include <optional>

#include "link/common/errors.h"
#include "link/common/missing_settings.h"
#include "link/common/port_settings.h"
#include "link/sender/awaited_text.h"
#include "link/sender/link_session.h"
#include "link/sender/send_progress.h"
#include "link/sender/terminal_loop.h"
#include "link/sender/transfer_file.h"
#include "platform/files/file_descriptor.h"
#include "platform/terminal/no_screen.h"

namespace dor {
namespace {

void Say(const SendStreams& streams, const std::string& cause) {
  platform::WriteAll(streams.diagnostics, "dorlink: " + cause + "\n");
}

// The bytes the file holds up to its end, for the progress line.
std::size_t BytesToSend(const std::string& path) {
  TransferFile file(path);
  std::size_t total = 0;
  for (std::string piece; !(piece = file.NextBytes(kTransferPiece)).empty();) total += piece.size();
  return total;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Everything the send does once the settings and the file are read; ends
// by returning its status or throwing ProgramEnd.
class Send {
 public:
  Send(const SendRequest& request, const SendStreams& streams, TransferFile& file)
      : request_(request), streams_(streams), session_(screen_, &file) {
    session_.timeOutEnds = true;
    session_.received = [this](const std::string& chunk) { Received(chunk); };
  }

  int Run(const PortOpener& openPort, const LinkSettingsText& settings, std::size_t total) {
    RunStep(session_, [&] { session_.port = &openPort(PortSettingsFor(settings)); });
    session_.xoffSent = false;
    // What came before the first byte went out is copied, and does not
    // count as the programmer's answer.
    ReceiveWaiting(session_);
    if (!request_.expect.empty()) awaited_.emplace(request_.expect);

    std::optional<SendProgress> progress;
    if (streams_.progress) {
      progress.emplace(streams_.diagnostics, total);
      session_.whenTransferred = [&progress](std::size_t sent) { progress->Sent(sent); };
    }
    try {
      SendTransferFile(session_);
    } catch (...) {
      if (progress) progress->Erase();
      throw;
    }
    if (progress) progress->Erase();
    session_.whenTransferred = nullptr;

    if (awaited_ && !AwaitText()) {
      int seconds = request_.timeoutSeconds;
      Say(streams_, "expected " + Quoted(awaited_->Text()) + " from the programmer within " +
                        std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
                        " after the send; it did not come");
      return kSendFailed;
    }
    return OutputStatus();
  }

  int OutputStatus() const {
    if (outputFailure_ == 0) return kSendDone;
    Say(streams_, std::string("what the programmer sent could not be written to standard output: ") +
                      std::strerror(outputFailure_));
    return kSendFailed;
  }

 private:
  void Received(const std::string& chunk) {
    if (outputFailure_ == 0) outputFailure_ = platform::WriteAll(streams_.received, chunk);
    if (awaited_) awaited_->Take(chunk);
  }

  // Reads and drains, with the pacing of the terminal loop, until the
  // awaited text has come or the time is up; true when it came.
  bool AwaitText() {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::seconds(request_.timeoutSeconds);
    while (!awaited_->Seen()) {
      int waiting = WaitingCountStep(session_);
      if (waiting > 0) {
        Drain(session_, waiting);
        continue;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      session_.port->WaitForInput(-1, static_cast<int>(left.count()) + 1);
    }
    return true;
  }

  const SendRequest& request_;
  const SendStreams& streams_;
  platform::NoScreen screen_;
  LinkSession session_;
  std::optional<AwaitedText> awaited_;
  int outputFailure_ = 0;  // errno of the first failed write to standard output
};

}  // namespace

int RunSend(const SendRequest& request, const PortOpener& openPort, const DorlinkFiles& files,
            const SendStreams& streams) {
  platform::NoScreen screen;
  LinkSettingsText settings;
  std::optional<TransferFile> file;
  std::size_t total = 0;
  try {
    try {
      settings = ReadLinkSettingsText(files.settingsPath);
    } catch (const LinkError& error) {
      EndForSettingsFailure(screen, error);
    }
    file.emplace(request.file);
    if (streams.progress) total = BytesToSend(request.file);
  } catch (const ProgramEnd& end) {
    Say(streams, end.cause);
    return kSendRefused;
  } catch (const LinkError& error) {
    Say(streams, FatalCause(error.number, error.detail));
    return kSendRefused;
  }

  Send send(request, streams, *file);
  try {
    return send.Run(openPort, settings, total);
  } catch (const ProgramEnd& end) {
    if (!end.cause.empty()) Say(streams, end.cause);
    send.OutputStatus();
    return kSendFailed;
  }
}

}  // namespace dor
