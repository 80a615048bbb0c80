// The prepared evaluation of one operation: the equations prepared once,
// then every address or vector evaluated from the prepared form with the
// same outputs and the same console bytes as EvaluateOutputs, call by
// call. Addresses that differ only in inputs 1 to 9 form a block of 512,
// whose Boolean outputs are computed at once and kept, so a listing that
// walks the addresses in order costs one block evaluation per 512
// addresses.
#pragma once

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/prepared_equations.h"
#include "assembler/engine/word_evaluation.h"

namespace korvex {

struct PreparedEvaluation {
  PreparedEquations equations;
  // The block of 512 addresses in use: the levels of inputs 10 to 12 it
  // stands for (entries 1 to 9 unused), its input rows and its output
  // rows. The Boolean form computes a block at once; the arithmetic form
  // computes each lane when it is first asked for.
  bool blockValid = false;
  Levels blockLevels{};
  InputWords blockInputs{};
  OutputWords blockOutputs{};
  LaneRow lanesDone{};
};

// Prepares the equations of the design for an operation that evaluates
// with this output count and polarity table (see PrepareEquations).
PreparedEvaluation PrepareEvaluation(const Design& design, int outputCount,
                                     const PolarityTable& polarity);

// Does what EvaluateOutputs does with the prepared design, output count
// and polarity: writes the progress mark and the unmatched-name messages
// to channels.console and sets outputLevels[1..outputCount].
void EvaluatePrepared(PreparedEvaluation& evaluation, const Levels& inputLevels,
                      Levels& outputLevels, Channels& channels);

// What one evaluation writes to the console, without computing any
// output: the progress mark and the messages.
void WriteEvaluationConsole(const PreparedEquations& p, const Levels& inputLevels,
                            Channels& channels);

}  // namespace korvex
