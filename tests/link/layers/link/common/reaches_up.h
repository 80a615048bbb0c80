// A header of link/common that includes the setup program: the build's
// include check must refuse it.
#pragma once

#include "link/common/errors.h"
#include "link/setup/setup_form.h"
