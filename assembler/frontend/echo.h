// EchoDesign (menu code E): the design text as korvex holds it, one
// stored line per output line, separator blank included.
#pragma once

#include "assembler/design/design.h"
#include "platform/files/sink.h"

namespace korvex {

void EchoDesign(const DesignStore& store, platform::Sink& report);

}  // namespace korvex
