// A header of the design language that includes the engine: the build's
// include check must refuse it (the design below it is permitted).
#pragma once

#include "assembler/design/design.h"
#include "assembler/engine/device_image.h"
