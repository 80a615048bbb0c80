// A minimiser header that includes the design and the platform: the build's
// include check must refuse both (the minimiser's own headers are permitted).
#pragma once

#include "assembler/minimiser/truth_column.h"
#include "assembler/design/design.h"
#include "platform/files/sink.h"
