// Evaluations from the prepared equations of an operation: the outputs
// for sets of input levels (the vectors of a function table), all at
// once, and what each evaluation writes to the console: the same outputs
// and the same console bytes as a rescan of the text would give, call by
// call. The listings take the outputs of every address from the device
// image instead (device_image.h).
#pragma once

#include <array>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/prepared_equations.h"
#include "assembler/engine/word_evaluation.h"

namespace korvex {

// Sets of levels evaluated together, one in each lane of a block.
using LevelSets = std::array<Levels, kLanes>;

// Sets outputLevels[i][1..p.outputs] for inputLevels[i], for i from 0 to
// count - 1 (at most kLanes); the other entries are left as they are. An
// input level other than 'L' or 'H' (a blank in a function-table vector)
// makes every literal of its pin 'L'.
void EvaluatePrepared(const PreparedEquations& p, const LevelSets& inputLevels, int count,
                      LevelSets& outputLevels);

// What one evaluation for inputLevels writes to channels.console: the
// progress mark, while the report goes to the output file, when inputs 1
// and 2 are both 'L' (one mark for every four addresses of a listing),
// then the unmatched-name messages.
void WriteEvaluationConsole(const PreparedEquations& p, const Levels& inputLevels,
                            Channels& channels);

}  // namespace korvex
