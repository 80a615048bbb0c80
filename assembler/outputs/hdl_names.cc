// Verilog identifiers for the hardware-description formats.
#include "assembler/outputs/hdl_names.h"

#include <algorithm>
#include <iterator>

#include "assembler/language/pin_labels.h"

namespace korvex {
namespace {

// The reserved words of Verilog-2005 and SystemVerilog that a pin name
// written in lower case could meet.
constexpr std::string_view kReserved[] = {
    "accept_on", "alias", "always", "always_comb", "always_ff", "always_latch", "and",
    "assert", "assign", "assume", "automatic", "before", "begin", "bind", "bins",
    "binsof", "bit", "break", "buf", "bufif0", "bufif1", "byte", "case", "casex",
    "casez", "cell", "chandle", "checker", "class", "clocking", "cmos", "config",
    "const", "constraint", "context", "continue", "cover", "covergroup", "coverpoint",
    "cross", "deassign", "default", "defparam", "design", "disable", "dist", "do",
    "edge", "else", "end", "endcase", "endclass", "endfunction", "endgenerate",
    "endmodule", "endtask", "enum", "event", "eventually", "expect", "export",
    "extends", "extern", "final", "for", "force", "foreach", "forever", "fork",
    "function", "generate", "genvar", "global", "highz0", "highz1", "if", "iff",
    "ifnone", "import", "initial", "inout", "input", "inside", "instance", "int",
    "integer", "interface", "join", "large", "let", "liblist", "library", "local",
    "localparam", "logic", "longint", "macromodule", "medium", "module", "nand",
    "negedge", "new", "nmos", "nor", "not", "notif0", "notif1", "null", "or",
    "output", "package", "packed", "parameter", "pmos", "posedge", "primitive",
    "program", "property", "pull0", "pull1", "pulldown", "pullup", "rand", "real",
    "realtime", "reg", "release", "repeat", "return", "scalared", "signed", "small",
    "specify", "specparam", "static", "string", "strong0", "strong1", "struct",
    "super", "supply0", "supply1", "table", "task", "this", "time", "tran", "tri",
    "type", "unsigned", "use", "void", "wait", "wand", "weak0", "weak1", "while",
    "wire", "wor", "xnor", "xor"};

bool Reserved(std::string_view word) {
  // The match is exact and case-sensitive, as Verilog's keywords are: "wire" is found, "WIRE"
  // passes as an ordinary name.
  return std::find(std::begin(kReserved), std::end(kReserved), word) != std::end(kReserved);
}

bool IdentifierChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '_';
}

}  // namespace

std::string LegalIdentifier(std::string_view text) {
  std::string name;
  for (char c : text) name += IdentifierChar(c) ? c : '_';
  // Characters are replaced, not dropped, so only empty text gets here: "++" becomes "__", not
  // "pin".
  if (name.empty()) return "pin";
  if (name[0] >= '0' && name[0] <= '9') name.insert(0, "p");
  // Tested last, on the finished spelling. Different texts can still end up alike ("A+B" and "A-B"
  // both give "A_B"); keeping them apart is left to IdentifierSet::Take.
  if (Reserved(name)) name += '_';
  return name;
}

std::string IdentifierSet::Take(std::string_view text) {
  const std::string base = LegalIdentifier(text);
  std::string name = base;
  // Each try puts the number on base, not on the previous try: with "A" and "A_2" taken, a third
  // "A" becomes "A_3", not "A_2_3". Names passed to Reserve are in the same set, so a design name
  // that equals one of them gets a number too.
  for (int n = 2; taken_.count(name) != 0 || Reserved(name); ++n) {
    name = base + "_" + std::to_string(n);
  }
  taken_.insert(name);
  return name;
}

std::string ModuleName(std::string_view designFile) {
  const std::size_t slash = designFile.find_last_of('/');
  std::string_view base =
      slash == std::string_view::npos ? designFile : designFile.substr(slash + 1);
  // The dot is sought only after the directories are cut off, so a dot in a directory name does no
  // harm. Only the last extension goes, and a dot in first place is kept: "a.b/x.y.pal" gives
  // "x_y", ".pal" gives "_pal".
  const std::size_t dot = base.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) base = base.substr(0, dot);
  return LegalIdentifier(base);
}

std::string CommentText(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and turn
    // into '?'. A line break has to go because it would end a one-line comment and leave the rest
    // of the text outside it.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return line;
}

std::string SignalText(const Name& name, bool polarity) {
  // The result is not yet checked for legality or uniqueness; MakeDesignPorts passes it through
  // Take. If "/G2" and a pin "G2_n" both occur, the one named later becomes "G2_n_2".
  return polarity ? TrimmedName(name) : TrimmedName(name) + "_n";
}

int FileLine(const Design& design, const FunctionTableVector& vector, int k) {
  // The place is taken per symbol, not from vector.line, because a short vector line runs on and
  // its symbols can stand on different lines. k has to be within 1 to columnCount; elsewhere both
  // arrays hold 0.
  const StoredPlace place{static_cast<int16_t>(vector.symbolLine[k]),
                          static_cast<int16_t>(vector.symbolColumn[k])};
  return FilePlace(design.store, place).line;
}

DesignPorts MakeDesignPorts(const DesignHeader& header, IdentifierSet& names) {
  DesignPorts ports;
  const PartLabels labels = LabelDesignPins(header);
  const SlotRoles roles = PinSlotRoles(header);
  // What a port's pin is, in the pin list's own terms; a pin that the
  // lists do not name is called as verify calls it, I<i> or O<k>.
  auto port = [&](int slot, const PinLabel& label, const std::string& bit) {
    // Slots count from 1, inputs first and outputs from kFirstOutputSlot on, and the same number
    // indexes roles and header.pinNames.
    const SlotRole& role = roles[slot];
    std::string comment = SlotText(slot);
    if (label.named) {
      comment += ", pin " + WrittenLabel(label);
      return Port{names.Take(SignalText(header.pinNames[slot], label.polarity)), comment + ", " + bit};
    }
    const std::string held = TrimmedName(header.pinNames[slot]);
    // Tested before repeats, since a slot can have both: a word that ended the list was never
    // listed as a pin, so it must not be reported as "listed as".
    if (role.endWord) {
      // The word that ended a list that was not full stays in the slot
      // after the last listed output; when no lower slot has that name,
      // the name reaches this output.
      comment += ", not in the pin list";
      if (role.repeats == 0 && !held.empty()) comment += " (its slot holds " + held + ")";
    } else if (role.repeats != 0) {
      // repeats is itself a slot number, with 0 for none, so it can be given to SlotText directly.
      comment += ", listed as " + held + ", the name of " + SlotText(role.repeats);
    } else if (role.keyword) {
      comment += ", listed as " + held + ", a word of the design file's layout";
    } else {
      comment += ", not in the pin list";
    }
    // Even the substitute name goes through Take, as a pin of the design may already bear it; the
    // port then gets a number.
    return Port{names.Take(label.name), comment + ", " + bit};
  };
  // Inputs are named before outputs, so when an input and an output would get the same identifier,
  // the input keeps it and the output gets the suffix. Swapping the loops would change the
  // generated port names.
  for (size_t i = 0; i < labels.inputs.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    ports.inputs.push_back(port(slot, labels.inputs[i], "address bit " + std::to_string(i)));
  }
  for (size_t k = 0; k < labels.outputs.size(); ++k) {
    const int slot = kFirstOutputSlot + static_cast<int>(k);
    ports.outputs.push_back(port(slot, labels.outputs[k], "data bit " + std::to_string(k)));
  }
  return ports;
}

}  // namespace korvex
