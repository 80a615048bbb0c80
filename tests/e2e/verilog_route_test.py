"""The README's Verilog route, typed as a user types it: korvex writes the
module and the testbench of the decoder, Icarus Verilog runs them and
passes, and so does Verilator's route (a lint without a warning, then
the testbench built and run). A copy of the decoder with planted errors
in its function table is refused by the checks (no file written), and
with --no-check its testbench fails, under both simulators, with the
differences that korvex's simulation reports."""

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


def route(first_word="korvex"):
    """The commands of the README's shell block on decoder.v that begins
    with the word given: korvex's and Icarus Verilog's, or Verilator's."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        text = f.read()
    for body in re.findall(r"(?m)^```shell\n(.*?)^```", text, re.S):
        lines = [line.split("#", 1)[0].strip() for line in body.splitlines()]
        lines = [line for line in lines if line]
        if lines and lines[0].split()[0] == first_word and any("decoder.v " in line for line in lines):
            return lines
    raise AssertionError("no Verilog route of %s in the README" % first_word)


class VerilogRoute(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="verilog-route-")
        shutil.copytree(OPTIONS.examples, os.path.join(self.dir, "examples"))
        self.env = dict(os.environ)
        self.env["PATH"] = os.path.dirname(os.path.abspath(OPTIONS.korvex)) + os.pathsep + \
            self.env.get("PATH", "")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_line(self, line):
        return subprocess.run(["bash", "-c", line], cwd=self.dir, env=self.env,
                              capture_output=True, timeout=120)

    def test_the_readme_route_passes(self):
        commands = route()
        self.assertEqual(len(commands), 4)
        for line in commands[:-1]:
            run = self.run_line(line)
            self.assertEqual((run.returncode, run.stderr), (0, b""), line)
        run = self.run_line(commands[-1])
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertEqual(run.stdout.splitlines()[-1], b"PASS SIMULATION")

    def test_the_readme_verilator_route_passes(self):
        for line in route()[:2]:
            self.assertEqual(self.run_line(line).returncode, 0, line)
        lint, build, run = route("verilator")
        checked = self.run_line(lint)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, b""), lint)
        built = self.run_line(build)
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
        ran = self.run_line(run)
        self.assertEqual(ran.returncode, 0, ran.stdout + ran.stderr)
        self.assertIn(b"PASS SIMULATION", ran.stdout.splitlines())

    def test_planted_errors_fail_the_check_and_the_testbench(self):
        path = os.path.join(self.dir, "bad.kvr")
        with open(os.path.join(OPTIONS.examples, "decoder.kvr"), "rb") as f:
            decoder = f.read()
        # Vector 3 (file line 24) expects Y2 low, vector 9 (line 30) Y0 high.
        bad = decoder.replace(b"L  H  L  H  L    L  L  H", b"L  H  L  H  L    L  L  L", 1)
        bad = bad.replace(b"H  H  L  L  L    L  L", b"H  H  L  L  L    H  L", 1)
        self.assertNotEqual(bad, decoder)
        with open(path, "wb") as f:
            f.write(bad)
        refused = self.run_line("korvex -f verilog-testbench -o bad_testbench.v bad.kvr")
        self.assertEqual(refused.returncode, 1)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "bad_testbench.v")))
        for line in ("korvex --no-check -q -f verilog -o bad.v bad.kvr",
                     "korvex --no-check -q -f verilog-testbench -o bad_testbench.v bad.kvr"):
            self.assertEqual(self.run_line(line).returncode, 1, line)
        report = self.run_line("korvex --no-check -q -f simulation bad.kvr").stdout
        expected = [line.rstrip(b"\r") for line in report.split(b"\n")
                    if line.startswith((b"FUNCTION TABLE ERROR", b"ERRORS IN"))]
        self.assertEqual(len(expected), 3)
        lint = self.run_line("verilator --lint-only -Wall --timing bad.v bad_testbench.v")
        self.assertEqual((lint.returncode, lint.stdout + lint.stderr), (0, b""))
        for simulator in ("iverilog -o bad_test bad.v bad_testbench.v && vvp -n bad_test",
                          "verilator --binary --timing --top-module bad_testbench bad.v bad_testbench.v"
                          " > /dev/null && obj_dir/Vbad_testbench"):
            run = self.run_line(simulator)
            self.assertNotEqual(run.returncode, 0, simulator)
            lines = run.stdout.splitlines()
            places = [line.split(b": ", 1)[0] for line in lines if line.startswith(b"bad.kvr:")]
            self.assertEqual(places, [b"bad.kvr:24", b"bad.kvr:30"], simulator)
            found = [line.split(b": ", 1)[1] if line.startswith(b"bad.kvr:") else line
                     for line in lines
                     if line.startswith(b"bad.kvr:") or line.startswith(b"ERRORS IN")]
            self.assertEqual(found, expected, simulator)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
