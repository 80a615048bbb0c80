// An engine header that includes an output: the build's include check
// must refuse it (the design below it is permitted).
#pragma once

#include "assembler/design/design.h"
#include "assembler/outputs/truth_table.h"
