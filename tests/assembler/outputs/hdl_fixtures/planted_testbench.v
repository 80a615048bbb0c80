// planted_testbench: the function table of planted.kvr (part type KVR5P4)
// applied to the module planted, written by korvex.
// Vector v is applied at 10 * v - 10 ns, its outputs compared 5 ns later.
// An X is applied as L, an input that the table does not name is held low.
// Each difference is reported at its line in the design file in the words
// of the simulation; the run ends with its verdict, and with $fatal on any
// difference.
`timescale 1ns / 1ns
module planted_testbench;
  reg  A = 1'b0;
  reg  B = 1'b0;
  reg  C = 1'b0;
  reg  EN_n = 1'b0;
  reg  I5 = 1'b0;
  wire Q0;
  wire Q1_n;
  wire Q2;
  wire Q3;
  integer errors = 0;

  planted dut (
    .A(A),
    .B(B),
    .C(C),
    .EN_n(EN_n),
    .I5(I5),
    .Q0(Q0),
    .Q1_n(Q1_n),
    .Q2(Q2),
    .Q3(Q3)
  );

  function [7:0] level;
    input value;
    level = value === 1'b1 ? "H" : value === 1'b0 ? "L" : "X";
  endfunction

  task compare;
    input integer line;
    input integer vector;
    input [63:0] pin;
    input expected;
    input actual;
    if (actual !== expected) begin
      errors = errors + 1;
      $display("%0s:%0d: FUNCTION TABLE ERROR IN LINE%3d PIN =%s EXPECTED %s ACTUAL %s",
               "planted.kvr", line, vector, pin, level(expected), level(actual));
    end
  endtask

  initial begin
    // vector 1, line 16
    A = 1'b0; B = 1'b0; C = 1'b0; EN_n = 1'b0; I5 = 1'b0; #5;
    compare(16, 1, "      Q0", 1'b0, Q0);
    compare(16, 1, "      Q1", 1'b1, Q1_n);
    compare(16, 1, "      Q2", 1'b0, Q2);
    compare(16, 1, "      Q3", 1'b1, Q3);
    #5;
    // vector 2, line 17
    A = 1'b1; B = 1'b1; C = 1'b0; EN_n = 1'b0; I5 = 1'b0; #5;
    compare(17, 2, "      Q0", 1'b1, Q0);
    compare(17, 2, "      Q1", 1'b0, Q1_n);
    compare(17, 2, "      Q2", 1'b0, Q2);
    compare(17, 2, "      Q3", 1'b0, Q3);
    #5;
    // vector 3, line 19
    A = 1'b0; B = 1'b1; C = 1'b1; EN_n = 1'b0; I5 = 1'b0; #5;
    compare(19, 3, "      Q0", 1'b0, Q0);
    compare(19, 3, "      Q1", 1'b0, Q1_n);
    compare(19, 3, "      Q2", 1'b0, Q2);
    compare(19, 3, "      Q3", 1'b1, Q3);
    #5;
    // vector 4, line 20
    A = 1'b1; B = 1'b0; C = 1'b1; EN_n = 1'b1; I5 = 1'b0; #5;
    compare(20, 4, "      Q0", 1'b1, Q0);
    compare(20, 4, "      Q1", 1'b1, Q1_n);
    compare(20, 4, "      Q2", 1'b1, Q2);
    compare(20, 4, "      Q3", 1'b0, Q3);
    #5;
    // vector 5, line 21
    A = 1'b0; B = 1'b1; C = 1'b0; EN_n = 1'b1; I5 = 1'b0; #5;
    compare(21, 5, "      Q0", 1'b0, Q0);
    compare(21, 5, "      Q1", 1'b1, Q1_n);
    compare(21, 5, "      Q2", 1'b1, Q2);
    compare(21, 5, "      Q3", 1'b1, Q3);
    #5;
    // vector 6, line 22
    A = 1'b1; B = 1'b1; C = 1'b1; EN_n = 1'b0; I5 = 1'b0; #5;
    compare(22, 6, "      Q0", 1'b1, Q0);
    compare(22, 6, "      Q1", 1'b0, Q1_n);
    compare(22, 6, "      Q2", 1'b1, Q2);
    compare(22, 6, "      Q3", 1'b0, Q3);
    #5;
    if (errors == 0) begin
      $display("PASS SIMULATION");
    end else begin
      $display("ERRORS IN FUNCTION TABLE = %4d", errors);
      $fatal(1, "the function table of %0s fails", "planted.kvr");
    end
    $finish;
  end

endmodule
