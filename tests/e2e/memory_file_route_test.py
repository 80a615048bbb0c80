"""The three lines of Verilog that the manual and the README give for the
decoder's memory file, typed into a module as a user types them: with the
file that korvex -f memh writes, under Icarus Verilog and under
Verilator, the module drives the same outputs as the module of
korvex -f verilog at every address."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
SOURCE = os.path.dirname(os.path.abspath(OPTIONS.examples))
INPUTS = ["A0", "A1", "A2", "G1", "G2_n"]
OUTPUTS = ["Y%d" % k for k in range(8)]


def read(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return f.read()


def manual_lines():
    """The example block of the manual that reads the memory file."""
    for body in re.findall(r"(?ms)^\.EX\n(.*?)^\.EE\n", read("doc/korvex.1")):
        if "$readmemh" in body:
            return body.splitlines()
    raise AssertionError("no $readmemh lines in korvex.1")


def readme_lines():
    for body in re.findall(r"(?ms)^```verilog\n(.*?)^```", read("README.md")):
        if "$readmemh" in body:
            return body.splitlines()
    raise AssertionError("no $readmemh lines in the README")


def rom_module(lines):
    return ("module rom_decoder (input wire %s, output wire %s);\n" %
            (", ".join(INPUTS), ", ".join(OUTPUTS)) +
            "".join("  %s\n" % line for line in lines) + "endmodule\n")


COMPARE = """`timescale 1ns / 1ns
module compare;
  reg [4:0] a;
  wire [7:0] device, rom;
  integer i, differ;
  decoder dut (%s, %s);
  rom_decoder memory (%s, %s);
  initial begin
    differ = 0;
    for (i = 0; i < 32; i = i + 1) begin
      a = i[4:0];
      #1 if (device !== rom) begin
        $display("address %%0d: module %%h, memory %%h", i, device, rom);
        differ = differ + 1;
      end
    end
    $display("%%0d DIFFER", differ);
    $finish;
  end
endmodule
"""


def ports(names, vector):
    return ", ".join(".%s(%s[%d])" % (name, vector, k) for k, name in enumerate(names))


class MemoryFileRoute(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="memory-file-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_line(self, line):
        return subprocess.run(["bash", "-c", line], cwd=self.dir, capture_output=True,
                              timeout=300)

    def test_the_documented_lines_build_the_device(self):
        self.assertEqual(manual_lines(), readme_lines())
        self.assertEqual(len(manual_lines()), 3)
        decoder = os.path.join(OPTIONS.examples, "decoder.kvr")
        for form, name in (("verilog", "decoder.v"), ("memh", "decoder.memh")):
            run = subprocess.run([OPTIONS.korvex, "-f", form, "-o", name, decoder],
                                 cwd=self.dir, capture_output=True, timeout=60)
            self.assertEqual((run.returncode, run.stderr), (0, b""), form)
        with open(os.path.join(self.dir, "rom_decoder.v"), "w") as f:
            f.write(rom_module(manual_lines()))
        with open(os.path.join(self.dir, "compare.v"), "w") as f:
            f.write(COMPARE % (ports(INPUTS, "a"), ports(OUTPUTS, "device"),
                               ports(INPUTS, "a"), ports(OUTPUTS, "rom")))
        sources = "decoder.v rom_decoder.v compare.v"
        for build, run in (("iverilog -o icarus " + sources, "vvp -n icarus"),
                           ("verilator --binary --timing -Wno-fatal -o verilated " + sources,
                            "obj_dir/verilated")):
            with self.subTest(build=build):
                built = self.run_line(build)
                self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
                ran = self.run_line(run)
                self.assertEqual(ran.returncode, 0, ran.stdout + ran.stderr)
                self.assertIn(b"0 DIFFER\n", ran.stdout)
                self.assertNotIn(b"address", ran.stdout)
                self.assertNotIn(b"WARNING", ran.stdout + ran.stderr)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
