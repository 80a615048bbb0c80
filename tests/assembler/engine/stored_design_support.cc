// Test support: designs put together from their lines and pin names.
#include "tests/assembler/engine/stored_design_support.h"

#include <stdexcept>

namespace korvex::testing {

// Text positions count from 1, and lineOffset is the position just before a line's first
// character. "AB" then an empty line give offsets 0 and 3, and lengths 3 and 2, since a length
// includes the separator blank.
DesignStore StoreLines(const std::vector<std::string>& lines) {
  DesignStore store;
  int position = 0;
  for (const std::string& raw : lines) {
    const std::string line = raw.empty() ? " " : raw;
    // Checked before anything of the line is stored; the + 1 is its separator, so a line may fill
    // the store exactly.
    if (store.lineCount >= kMaxLines ||
        position + static_cast<int>(line.size()) + 1 > kMaxChars) {
      throw std::length_error("design too large for the store");
    }
    const int n = ++store.lineCount;
    store.lineOffset[n] = static_cast<int16_t>(position);
    for (char c : line) store.text[++position] = c;
    store.text[++position] = ' ';
    store.lineLength[n] = static_cast<int16_t>(position - store.lineOffset[n]);
    // Zero means not found yet, as lines number from 1; the first line with the keyword in column
    // 1 wins.
    if (store.functionTableLine == 0 && line.rfind("FUNCTION TABLE", 0) == 0) {
      store.functionTableLine = static_cast<int16_t>(n);
    }
    if (store.descriptionLine == 0 && line.rfind("DESCRIPTION", 0) == 0) {
      store.descriptionLine = static_cast<int16_t>(n);
    }
  }
  store.charCount = static_cast<int16_t>(position);
  return store;
}

Name StoredName(const std::string& name) {
  Name stored;
  stored.fill(' ');
  const std::string tail = name.size() > 8 ? name.substr(name.size() - 8) : name;
  // "A0" lands in indexes 6 and 7; "LONGINPUT9" keeps "NGINPUT9".
  for (size_t i = 0; i < tail.size(); ++i) stored[8 - tail.size() + i] = tail[i];
  return stored;
}

void SetPins(DesignHeader& header, const std::vector<std::string>& inputs,
             const std::vector<std::string>& outputs) {
  auto set = [&](int slot, const std::string& written) {
    const bool negated = !written.empty() && written[0] == '/';
    header.pinNames[slot] = StoredName(negated ? written.substr(1) : written);
    header.pinPolarity[slot] = !negated;
  };
  for (size_t i = 0; i < inputs.size() && i < 12; ++i) set(1 + static_cast<int>(i), inputs[i]);
  // Outputs start at a fixed slot, so slots between a shorter input list and them stay untouched.
  for (size_t k = 0; k < outputs.size() && k < 12; ++k) {
    set(kFirstOutputSlot + static_cast<int>(k), outputs[k]);
  }
  header.inputCount = static_cast<int16_t>(inputs.size());
  header.outputCount = static_cast<int16_t>(outputs.size());
  header.inputsListed = header.inputCount;
  header.outputsListed = header.outputCount;
}

Levels LevelsOfAddress(int address) {
  Levels levels;
  // Also sets element 0, which the loop skips.
  levels.fill('L');
  // Address 5 gives H, L, H, then L throughout.
  for (int k = 1; k <= kLevelCount; ++k) levels[k] = (address >> (k - 1)) & 1 ? 'H' : 'L';
  return levels;
}

std::string LevelString(const Levels& levels, int count) {
  // Element 0 is no level; count must not run past the array.
  return std::string(levels.begin() + 1, levels.begin() + 1 + count);
}

}  // namespace korvex::testing
