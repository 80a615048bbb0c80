// Placeholder until the truth-table listings land.
#include "assembler/outputs/truth_table.h"

namespace korvex {

void ListTruthTable(const DesignStore&, const DesignHeader&, int, int, Levels&,
                    Levels&, NameTable&, ScanFlags&, Channels&, char) {}

}  // namespace korvex
