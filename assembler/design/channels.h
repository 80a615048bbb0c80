// Channels: the console and the report destination of one pass. The
// report destination is the output file when the user named one, else the
// console; prompts, progress marks and messages always go to the console.
#pragma once

#include "platform/files/sink.h"

namespace korvex {

struct Channels {
  platform::Sink& console;
  platform::Sink* outputFile = nullptr;  // null when no output file is in use

  platform::Sink& Report() { return outputFile ? *outputFile : console; }
  bool ReportToFile() const { return outputFile != nullptr; }
};

}  // namespace korvex
