// Test support for the listings and the programming formats: sample
// designs put together from their lines and pins, runs of one operation
// into memory, and comparison with golden files under
// tests/assembler/outputs/fixtures (KORVEX_UPDATE_GOLDEN=1 rewrites them).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assembler/engine/stored_design_support.h"

namespace korvex::testing {

// A design of the given lines whose pins are set directly; the equations
// begin at equationStartLine.
StoredDesign MakeListingDesign(const std::vector<std::string>& lines,
                               const std::vector<std::string>& inputs,
                               const std::vector<std::string>& outputs,
                               int equationStartLine, int inputCount, int outputCount);

// The small design of the goldens: KVR5P4, inputs A B C D E, outputs
// O1 /O2 O3 O4.
StoredDesign SmallDesign();

// Runs the menu operation letter (T, B, A, I or H) as the menu runs it;
// the report and the console collect in stored.
void RunOperation(StoredDesign& stored, char letter);

// The bytes of fixtures/name, or a failure message when they differ.
::testing::AssertionResult MatchesGolden(const std::string& bytes, const std::string& name);

}  // namespace korvex::testing
