// A dumps header that includes the read-back above it: the build's
// include check must refuse it (the outputs below it are permitted).
#pragma once

#include "assembler/outputs/address_digits.h"
#include "assembler/readback/verification.h"
