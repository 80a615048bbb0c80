// planted: the design planted.kvr, part type KVR5P4,
// as a Verilog-2001 module written by korvex.
// The ports carry the levels on the device's pins (H is 1). Input 1 (A) is
// address bit 0 and output 1 (Q0) data bit 0; the case table holds the
// data word of every address, as the programming data does.
`timescale 1ns / 1ns
module planted (
  input  wire A,          // input 1, pin A, address bit 0
  input  wire B,          // input 2, pin B, address bit 1
  input  wire C,          // input 3, pin C, address bit 2
  input  wire EN_n,       // input 4, pin /EN, address bit 3
  input  wire I5,         // input 5, not in the pin list, address bit 4
  output wire Q0,         // output 1, pin Q0, data bit 0
  output wire Q1_n,       // output 2, pin /Q1, data bit 1
  output wire Q2,         // output 3, pin Q2, data bit 2
  output wire Q3          // output 4, pin Q3, data bit 3
);

  wire [4:0] address = {I5, EN_n, C, B, A};
  reg  [3:0] data;

  assign {Q3, Q2, Q1_n, Q0} = data;

  always @* begin
    case (address)
      5'h00: data = 4'hA;
      5'h01: data = 4'h4;
      5'h02: data = 4'hE;
      5'h03: data = 4'h1;
      5'h04: data = 4'hC;
      5'h05: data = 4'h0;
      5'h06: data = 4'h8;
      5'h07: data = 4'h5;
      5'h08: data = 4'h2;
      5'h09: data = 4'h4;
      5'h0A: data = 4'h6;
      5'h0B: data = 4'h0;
      5'h0C: data = 4'h4;
      5'h0D: data = 4'h0;
      5'h0E: data = 4'h0;
      5'h0F: data = 4'h4;
      5'h10: data = 4'hA;
      5'h11: data = 4'h4;
      5'h12: data = 4'hE;
      5'h13: data = 4'h1;
      5'h14: data = 4'hC;
      5'h15: data = 4'h0;
      5'h16: data = 4'h8;
      5'h17: data = 4'h5;
      5'h18: data = 4'h2;
      5'h19: data = 4'h4;
      5'h1A: data = 4'h6;
      5'h1B: data = 4'h0;
      5'h1C: data = 4'h4;
      5'h1D: data = 4'h0;
      5'h1E: data = 4'h0;
      5'h1F: data = 4'h4;
      default: data = 4'hx;
    endcase
  end

endmodule
