// The Value Change Dump of a function table. The levels are those of
// the table, relative to the names as its header writes them: a column
// headed /G2 is the signal G2_n with the levels written under it. Only
// values that change are written after the first step.
#include "assembler/outputs/value_change_dump.h"

#include <string>
#include <vector>

#include "assembler/design/version.h"
#include "assembler/language/part_type.h"
#include "assembler/language/pin_labels.h"
#include "assembler/outputs/hdl_names.h"

namespace korvex {
namespace {

// One signal of the dump: its identifier code, its width and its last
// value written.
struct Signal {
  std::string code;
  std::string name;
  int width = 1;
  std::string value;
};

// The identifier code of the n-th signal: printable characters '!' to '~'
// as digits of a base-94 number.
std::string Code(int n) {
  std::string code;
  do {
    code += static_cast<char>('!' + n % 94);
    n /= 94;
  } while (n > 0);
  return code;
}

char Bit(char level) {
  switch (level) {
    case 'H': return '1';
    case 'L': return '0';
    default: return 'x';
  }
}

std::string Binary(int number) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + (number & 1)));
    number >>= 1;
  } while (number > 0);
  return digits;
}

// Writes the change of signal to value, or every value at the first step.
void Change(std::string& text, Signal& signal, const std::string& value, bool all) {
  if (!all && signal.value == value) return;
  signal.value = value;
  if (signal.width == 1) {
    text += value + signal.code + "\n";
  } else {
    text += "b" + value + " " + signal.code + "\n";
  }
}

}  // namespace

void WriteValueChangeDump(const Design& design, const FunctionTable& table,
                          std::string_view designFile, platform::Sink& out) {
  const DesignHeader& header = design.header;
  const PartLabels labels = LabelDesignPins(header);
  IdentifierSet names;
  names.Reserve("vector");
  names.Reserve("line");
  // The signals: vector, line, then per column one (an input) or three
  // (an output: computed, expected, mismatch).
  std::vector<Signal> signals;
  auto add = [&](const std::string& name, int width) {
    signals.push_back({Code(static_cast<int>(signals.size())), name, width, ""});
  };
  add("vector", 32);
  add("line", 32);
  std::vector<int> firstSignal(table.columnCount + 1);
  for (int k = 1; k <= table.columnCount; ++k) {
    const int pin = table.columnPin[k];
    firstSignal[k] = static_cast<int>(signals.size());
    // A column of a pin that the lists do not name carries the pin's
    // label, with _n when the column holds the pin's inverse.
    const std::vector<PinLabel>& side = pin < kFirstOutputSlot ? labels.inputs : labels.outputs;
    const size_t at = static_cast<size_t>(pin < kFirstOutputSlot ? pin - 1 : pin - kFirstOutputSlot);
    const bool named = at >= side.size() || side[at].named;
    const std::string base = names.Take(
        named ? SignalText(header.pinNames[pin], table.columnPolarity[k])
              : side[at].name + (table.columnPolarity[k] != header.pinPolarity[pin] ? "_n" : ""));
    add(base, 1);
    if (pin >= kFirstOutputSlot) {
      add(names.Take(base + "_expected"), 1);
      add(names.Take(base + "_mismatch"), 1);
    }
  }

  std::string text;
  std::string about = CommentText(designFile);
  for (char& c : about) {
    if (c == '$') c = '?';
  }
  text += "$comment\n";
  text += "  The function table of " + about + " (part type " + PartTypeName(HeaderPart(header)) +
          "), written by korvex.\n";
  text += "  Vector v spans the time from v - 1 to v. Per output column: the computed\n";
  text += "  level, the expected level (_expected) and the difference (_mismatch).\n";
  text += "$end\n";
  text += "$version " + std::string(kProgramVersion) + " $end\n";
  text += "$timescale 1 ns $end\n";
  text += "$scope module " + ModuleName(designFile) + " $end\n";
  for (const Signal& signal : signals) {
    text += std::string("$var ") + (signal.width == 1 ? "wire" : "integer") + " " +
            std::to_string(signal.width) + " " + signal.code + " " + signal.name + " $end\n";
  }
  text += "$upscope $end\n";
  text += "$enddefinitions $end\n";

  int time = 0;
  for (const FunctionTableVector& vector : table.vectors) {
    const bool first = time == 0;
    text += "#" + std::to_string(time) + "\n";
    if (first) text += "$dumpvars\n";
    Change(text, signals[0], Binary(vector.number), first);
    Change(text, signals[1], Binary(FileLine(design, vector, 1)), first);
    for (int k = 1; k <= table.columnCount; ++k) {
      const int pin = table.columnPin[k];
      Signal* signal = &signals[firstSignal[k]];
      if (pin < kFirstOutputSlot) {
        Change(text, *signal, std::string(1, Bit(vector.symbols[k])), first);
        continue;
      }
      const int output = pin - kLevelCount;
      Change(text, signal[0], std::string(1, Bit(vector.computed[output])), first);
      Change(text, signal[1], std::string(1, Bit(vector.expected[output])), first);
      Change(text, signal[2], Differs(table, vector, k) ? "1" : "0", first);
    }
    if (first) text += "$end\n";
    ++time;
  }
  if (table.vectors.empty()) {
    text += "#0\n$dumpvars\n";
    for (Signal& signal : signals) Change(text, signal, "x", true);
    text += "$end\n";
  } else {
    text += "#" + std::to_string(time) + "\n";
  }
  out.Write(text);
}

}  // namespace korvex
