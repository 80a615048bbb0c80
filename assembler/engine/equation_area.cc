// The bound of the equation area.
#include "assembler/engine/equation_area.h"

namespace korvex {

int EquationAreaEnd(const DesignStore& store) {
  const int afterText = store.lineCount + 1;
  if (store.functionTableLine <= 0 || store.functionTableLine > afterText) {
    return afterText;
  }
  return store.functionTableLine;
}

}  // namespace korvex
