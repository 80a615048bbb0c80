// The testbench of a design's module. The module's ports carry the device's
// pin levels, the table's columns the levels of the signals as its header
// writes them: a column whose '/' differs from the pin list's holds the
// inverse of the pin. The testbench converts at both ends, so it applies
// and compares exactly what S applied and compared.
#include "assembler/outputs/verilog_testbench.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assembler/design/number_text.h"
#include "assembler/language/part_type.h"
#include "assembler/outputs/hdl_names.h"
#include "assembler/outputs/verilog_module.h"

namespace korvex {
namespace {

constexpr char kTestbenchSuffix[] = "_testbench";

// text as a Verilog string literal.
std::string StringLiteral(std::string_view text) {
  std::string literal = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') literal += '\\';
    literal += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return literal + "\"";
}

std::string Bit(bool high) { return high ? "1'b1" : "1'b0"; }

// What the testbench says when the table could not be read to its end,
// in the words S uses on the console.
std::string StopText(const FunctionTable& table) {
  switch (table.stop) {
    case TableStop::kNoTable:
      return "FUNCTION TABLE MUST BE SUPPLIED IN ORDER TO PERFORM SIMULATION";
    case TableStop::kUnmatchedPin:
      return "ERROR SYMBOL = " +
             std::string(table.unmatchedName.begin(), table.unmatchedName.end());
    case TableStop::kTooManyPins:
      return "*** TOO MANY PIN NAMES IN FUNCTION TABLE PIN LIST ***";
    case TableStop::kBadSymbol:
      return std::string("ERROR SYMBOL ***") + table.refusedSymbol + "*** IN LINE " +
             RightAligned(static_cast<int>(table.vectors.size()) + 1, 3) + " OF FUNCTION TABLE";
    case TableStop::kNone:
      break;
  }
  return {};
}

}  // namespace

void WriteVerilogTestbench(const Design& design, const DesignImage& designImage,
                           const FunctionTable& table, std::string_view designFile,
                           platform::Sink& out) {
  const DesignHeader& header = design.header;
  IdentifierSet names;
  ReserveModuleNames(names, designFile);
  const std::string module = ModuleName(designFile);
  const std::string testbench = module + kTestbenchSuffix;
  for (const char* own : {"errors", "compare", "level", "dut"}) names.Reserve(own);
  names.Reserve(testbench);
  const DesignPorts ports = MakeDesignPorts(header, names);
  const std::string file = StringLiteral(designFile);

  // A column whose polarity differs from the pin's holds the pin inverted.
  auto inverted = [&](int pin) { return table.polarity[pin] != header.pinPolarity[pin]; };
  std::array<bool, kNameSlots + 1> named{};
  for (int k = 1; k <= table.columnCount; ++k) named[table.columnPin[k]] = true;
  // The wire of each output: an output that no vector compares goes to a
  // wire named unused_..., so that a lint (Verilator's -Wall) takes it for
  // one left unread on purpose.
  std::vector<std::string> outputWires;
  for (std::size_t k = 0; k < ports.outputs.size(); ++k) {
    const bool compared = !table.vectors.empty() && named[kFirstOutputSlot + k];
    outputWires.push_back(compared ? ports.outputs[k].name : names.Take("unused_" + ports.outputs[k].name));
  }

  std::string text;
  text += "// " + testbench + ": the function table of " + CommentText(designFile) +
          " (part type " + PartTypeName(HeaderPart(header)) + ")\n";
  text += "// applied to the module " + module + ", written by korvex.\n";
  text += "// Vector v is applied at 10 * v - 10 ns, its outputs compared 5 ns later.\n";
  text += "// An X is applied as L, an input that the table does not name is held low.\n";
  text += "// Each difference is reported at its line in the design file in the words\n";
  text += "// of the simulation; the run ends with its verdict, and with $fatal on any\n";
  text += "// difference.\n";
  text += "`timescale 1ns / 1ns\n";
  text += "module " + testbench + ";\n";
  for (const Port& port : ports.inputs) text += "  reg  " + port.name + " = 1'b0;\n";
  for (const std::string& wire : outputWires) text += "  wire " + wire + ";\n";
  text += "  integer errors = 0;\n\n";
  text += "  " + module + " dut (\n";
  std::vector<std::pair<std::string, std::string>> connections;  // port, signal
  for (const Port& port : ports.inputs) connections.emplace_back(port.name, port.name);
  for (std::size_t k = 0; k < ports.outputs.size(); ++k) {
    connections.emplace_back(ports.outputs[k].name, outputWires[k]);
  }
  for (std::size_t i = 0; i < connections.size(); ++i) {
    text += "    ." + connections[i].first + "(" + connections[i].second + ")" +
            (i + 1 < connections.size() ? "," : "") + "\n";
  }
  text += "  );\n\n";
  text += "  function [7:0] level;\n";
  text += "    input value;\n";
  text += "    level = value === 1'b1 ? \"H\" : value === 1'b0 ? \"L\" : \"X\";\n";
  text += "  endfunction\n\n";
  text += "  task compare;\n";
  text += "    input integer line;\n";
  text += "    input integer vector;\n";
  text += "    input [63:0] pin;\n";
  text += "    input expected;\n";
  text += "    input actual;\n";
  text += "    if (actual !== expected) begin\n";
  text += "      errors = errors + 1;\n";
  text += "      $display(\"%0s:%0d: FUNCTION TABLE ERROR IN LINE%3d PIN =%s EXPECTED %s ACTUAL %s\",\n";
  text += "               " + file + ", line, vector, pin, level(expected), level(actual));\n";
  text += "    end\n";
  text += "  endtask\n\n";
  text += "  initial begin\n";
  // The device's word at every address, to find the vectors at which the
  // simulation computes what no device gives (see DeviceDiffers).
  const DeviceImage& image = designImage.device;
  for (const FunctionTableVector& vector : table.vectors) {
    const std::string number = std::to_string(vector.number);
    text += "    // vector " + number + ", line " + std::to_string(FileLine(design, vector, 1)) +
            "\n";
    int address = 0;
    std::string assignments;
    for (int i = 1; i <= static_cast<int>(ports.inputs.size()); ++i) {
      const bool high = named[i] && ((vector.inputs[i] == 'H') != inverted(i));
      if (high) address |= 1 << (i - 1);
      assignments += ports.inputs[i - 1].name + " = " + Bit(high) + "; ";
    }
    std::string differing;
    for (int k = 1; k <= table.columnCount; ++k) {
      const int pin = table.columnPin[k];
      if (pin < kFirstOutputSlot) continue;
      const int output = pin - kLevelCount;
      const bool deviceHigh = ((image.words[address] >> (output - 1)) & 1) != 0;
      const bool columnHigh = deviceHigh != inverted(pin);
      if (columnHigh != (vector.computed[output] == 'H')) {
        differing += " " + ports.outputs[output - 1].name;
      }
    }
    if (!differing.empty()) {
      text += "    // The device differs from the simulation here (" + differing.substr(1) +
              "): the simulation reads an input\n"
              "    // that the table leaves out as neither level, and an output without an\n"
              "    // equation as L whatever the '/' of its column.\n";
    }
    text += "    " + assignments + "#5;\n";
    for (int k = 1; k <= table.columnCount; ++k) {
      const int pin = table.columnPin[k];
      if (pin < kFirstOutputSlot) continue;
      const int output = pin - kLevelCount;
      const Name& name = header.pinNames[pin];
      const std::string& port = ports.outputs[output - 1].name;
      text += "    compare(" + std::to_string(FileLine(design, vector, k)) + ", " + number + ", " +
              StringLiteral(std::string_view(name.data(), name.size())) + ", " +
              Bit(vector.expected[output] == 'H') + ", " + (inverted(pin) ? "~" : "") + port +
              ");\n";
    }
    text += "    #5;\n";
  }
  if (table.stop == TableStop::kNone) {
    text += "    if (errors == 0) begin\n";
    text += "      $display(\"PASS SIMULATION\");\n";
    text += "    end else begin\n";
    text += "      $display(\"ERRORS IN FUNCTION TABLE = %4d\", errors);\n";
    text += "      $fatal(1, \"the function table of %0s fails\", " + file + ");\n";
    text += "    end\n";
  } else {
    text += "    $display(\"%0s: " + StringLiteral(StopText(table)).substr(1) + ", " + file +
            ");\n";
    text += "    $fatal(1, \"the function table of %0s cannot be read to its end\", " + file +
            ");\n";
  }
  text += "    $finish;\n";
  text += "  end\n\n";
  text += "endmodule\n";
  out.Write(text);
}

}  // namespace korvex
