// Placeholder until the programming formats land.
#include "assembler/outputs/programming_data.h"

namespace korvex {

void WriteProgrammingData(const DesignStore&, const DesignHeader&, int, int,
                          Levels&, Levels&, NameTable&, ScanFlags&, Channels&,
                          char) {}

}  // namespace korvex
