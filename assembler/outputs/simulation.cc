// Placeholder until the function-table simulation lands.
#include "assembler/outputs/simulation.h"

namespace korvex {

void SimulateFunctionTable(const DesignStore&, const DesignHeader&, ScanFlags&,
                           Channels&) {}

}  // namespace korvex
