// A console header that includes the design: the build's include check
// must refuse it (the file layer below it is permitted).
#pragma once

#include "platform/files/sink.h"
#include "assembler/design/design.h"
