// Test support: the ways an evaluation of the equations is made, so that
// one table of cases runs through each of them: the rescanning reference,
// the prepared equations for a set of vectors (as the simulation evaluates
// its function table) and the device image (as the listings and the
// programming data take their words).
#pragma once

#include <ostream>
#include <string>
#include <tuple>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"

namespace korvex::testing {

enum class EvaluationPath { kReference, kVectors, kImage };

constexpr EvaluationPath kEveryPath[] = {EvaluationPath::kReference, EvaluationPath::kVectors,
                                         EvaluationPath::kImage};

std::string PathName(EvaluationPath path);

// The path's name, where a test lists or reports its parameter.
inline void PrintTo(EvaluationPath path, std::ostream* os) { *os << PathName(path); }

// Test names for tables run through every path: "Case_Path" for a
// parameter (case, path) whose case has a name, "Path" for a path alone.
struct CaseAndPathName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return std::string(std::get<0>(info.param).name) + "_" + PathName(std::get<1>(info.param));
  }
};
struct PathOnlyName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return PathName(info.param);
  }
};

// One evaluation for inputLevels by path, with what the reference
// EvaluateOutputs does: sets outputLevels[1..outputCount] (the others are
// left as they are) and writes the progress mark and the messages to
// channels.console. The device image needs every input 'L' or 'H'.
void EvaluateBy(EvaluationPath path, const Design& design, int outputCount,
                const Levels& inputLevels, Levels& outputLevels, const PolarityTable& polarity,
                Channels& channels);

}  // namespace korvex::testing
