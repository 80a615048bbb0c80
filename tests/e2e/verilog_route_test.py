"""The README's Verilog route, typed as a user types it: korvex writes the
module and the testbench of the decoder, Icarus Verilog runs them and
passes. A copy of the decoder with planted errors in its function table
is refused by the checks (no file written), and with --no-check its
testbench fails with the differences that korvex's simulation reports."""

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


def route():
    """The commands of the README's shell block that writes decoder.v."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        text = f.read()
    for body in re.findall(r"(?m)^```shell\n(.*?)^```", text, re.S):
        lines = [line.split("#", 1)[0].strip() for line in body.splitlines()]
        if any("decoder.v " in line for line in lines):
            return [line for line in lines if line]
    raise AssertionError("no Verilog route in the README")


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
        run = self.run_line("iverilog -o bad_test bad.v bad_testbench.v && vvp -n bad_test")
        self.assertNotEqual(run.returncode, 0)
        lines = run.stdout.splitlines()
        places = [line.split(b": ", 1)[0] for line in lines if line.startswith(b"bad.kvr:")]
        self.assertEqual(places, [b"bad.kvr:24", b"bad.kvr:30"])
        found = [line.split(b": ", 1)[1] if line.startswith(b"bad.kvr:") else line
                 for line in lines
                 if line.startswith(b"bad.kvr:") or line.startswith(b"ERRORS IN")]
        self.assertEqual(found, expected)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
