// PrintCatalog (menu code C): the banner and one line for every operation,
// always on the console.
#pragma once

#include "platform/files/sink.h"

namespace korvex {

void PrintCatalog(platform::Sink& console);

}  // namespace korvex
