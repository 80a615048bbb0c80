// A serial-layer header that includes the link program: the build's
// include check must refuse it.
#pragma once

#include "platform/serial/serial_port.h"
#include "link/sender/dorlink.h"
