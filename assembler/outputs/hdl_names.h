// Names for the hardware-description formats: Verilog identifiers made
// from design file names and pin names, kept unique within one file, and
// the ports of a design's module, one per input and output pin of the
// part.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/design/design.h"
#include "assembler/outputs/function_table.h"

namespace korvex {

// The identifiers in use in one generated file. Reserved words of Verilog
// and SystemVerilog are never handed out.
class IdentifierSet {
 public:
  // Takes name as it is; the writer's own fixed names go in this way
  // before any name made from the design.
  void Reserve(const std::string& name) { taken_.insert(name); }
  // The legal identifier made from text, with _2, _3 ... appended until it
  // is not yet taken; it is then taken.
  std::string Take(std::string_view text);

 private:
  std::set<std::string> taken_;
};

// text made a legal identifier: letters, digits and '_' are kept, any
// other character becomes '_', a leading digit gets "p" before it, empty
// text gives "pin", a reserved word gets '_' after it.
std::string LegalIdentifier(std::string_view text);

// The module name of a design file: its last path component without the
// extension, made a legal identifier.
std::string ModuleName(std::string_view designFile);

// text fit for a one-line comment: control characters become '?'.
std::string CommentText(std::string_view text);

// The identifier of a signal as written, polarity false for a leading
// '/': "G2" stays G2, "/G2" becomes G2_n.
std::string SignalText(const Name& name, bool polarity);

// The line of the design file on which the symbol of header column k of
// the vector stands.
int FileLine(const Design& design, const FunctionTableVector& vector, int k);

struct Port {
  std::string name;     // the identifier
  std::string comment;  // what pin it is, in the pin list's own terms
};

// The ports of a design's module: inputs 1..inputCount, then outputs
// 1..outputCount, all named within names (which holds the writer's own
// names already). A port carries the level on the device's pin.
struct DesignPorts {
  std::vector<Port> inputs;
  std::vector<Port> outputs;
};
DesignPorts MakeDesignPorts(const DesignHeader& header, IdentifierSet& names);

}  // namespace korvex
