// The Verilog module of a design: its ports, then the device image as one
// case table, the address spelled by the input ports with input 1 as bit
// 0, the data word driving the output ports with output 1 as bit 0.
#include "assembler/outputs/verilog_module.h"

#include <string>

#include <algorithm>

#include "assembler/design/number_text.h"
#include "assembler/language/part_type.h"

namespace korvex {
namespace {

// {last, ..., first}: the ports as one vector, the first port its bit 0.
std::string Concatenation(const std::vector<Port>& ports) {
  std::string text = "{";
  for (auto port = ports.rbegin(); port != ports.rend(); ++port) {
    if (port != ports.rbegin()) text += ", ";
    text += port->name;
  }
  return text + "}";
}

void AppendPort(std::string& text, const char* direction, const Port& port, bool last) {
  std::string line = std::string("  ") + direction + " wire " + port.name + (last ? "" : ",");
  if (line.size() < 24) line.resize(24, ' ');
  text += line + "  // " + port.comment + "\n";
}

}  // namespace

void ReserveModuleNames(IdentifierSet& names, std::string_view designFile) {
  names.Reserve(ModuleName(designFile));
  names.Reserve("address");
  names.Reserve("data");
}

void WriteVerilogModule(const Design& design, const DesignImage& designImage,
                        std::string_view designFile, platform::Sink& out) {
  const DesignHeader& header = design.header;
  const int n = std::clamp<int>(header.inputCount, 1, kLevelCount);
  const int m = std::clamp<int>(header.outputCount, 1, 8);
  // The same image as the programming data.
  const DeviceImage& image = designImage.device;
  IdentifierSet names;
  ReserveModuleNames(names, designFile);
  const DesignPorts ports = MakeDesignPorts(header, names);
  const std::string module = ModuleName(designFile);

  std::string text;
  text.reserve(256 + 64 * (n + m) + 32 * image.addressCount);
  text += "// " + module + ": the design " + CommentText(designFile) + ", part type " +
          PartTypeName(HeaderPart(header)) + ",\n";
  text += "// as a Verilog-2001 module written by korvex.\n";
  text += "// The ports carry the levels on the device's pins (H is 1). Input 1 (" +
          ports.inputs.front().name + ") is\n";
  text += "// address bit 0 and output 1 (" + ports.outputs.front().name +
          ") data bit 0; the case table holds the\n";
  text += "// data word of every address, as the programming data does.\n";
  text += "`timescale 1ns / 1ns\n";
  text += "module " + module + " (\n";
  for (const Port& port : ports.inputs) AppendPort(text, "input ", port, false);
  for (std::size_t k = 0; k < ports.outputs.size(); ++k) {
    AppendPort(text, "output", ports.outputs[k], k + 1 == ports.outputs.size());
  }
  text += ");\n\n";
  text += "  wire [" + std::to_string(n - 1) + ":0] address = " + Concatenation(ports.inputs) +
          ";\n";
  text += "  reg  [" + std::to_string(m - 1) + ":0] data;\n\n";
  text += "  assign " + Concatenation(ports.outputs) + " = data;\n\n";
  text += "  always @* begin\n";
  text += "    case (address)\n";
  const int addressDigits = (n + 3) / 4;
  const int dataDigits = (m + 3) / 4;
  // Every case line has the same shape: its digits are put into a copy of
  // the first one.
  std::string line = "      " + std::to_string(n) + "'h" + HexDigits(0, addressDigits) +
                     ": data = " + std::to_string(m) + "'h" + HexDigits(0, dataDigits) + ";\n";
  const std::size_t addressAt = line.find('h') + 1;
  const std::size_t dataAt = line.rfind('h') + 1;
  for (int address = 0; address < image.addressCount; ++address) {
    PutHexDigits(line, addressAt, address, addressDigits);
    PutHexDigits(line, dataAt, image.words[address], dataDigits);
    text += line;
  }
  text += "      default: data = " + std::to_string(m) + "'h" + std::string(dataDigits, 'x') +
          ";\n";
  text += "    endcase\n";
  text += "  end\n\n";
  text += "endmodule\n";
  out.Write(text);
}

}  // namespace korvex
