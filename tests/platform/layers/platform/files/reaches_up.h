// A header of the file layer that includes the console above it: the
// build's include check must refuse it.
#pragma once

#include "platform/files/sink.h"
#include "platform/console/console.h"
