// EchoDesign.
#include "assembler/frontend/echo.h"

#include <string>

namespace korvex {

void EchoDesign(const DesignStore& store, platform::Sink& report) {
  std::string line;
  for (int n = 1; n <= store.lineCount; ++n) {
    line.assign(&store.text[store.lineOffset[n] + 1], store.lineLength[n]);
    line += "\r\n";
    report.Write(line);
  }
}

}  // namespace korvex
