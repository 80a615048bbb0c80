"""The terminal of dorlink or dorsetup goes away while the program waits
on the keyboard (the terminal's master side closed, with no SIGHUP
because the terminal is not the session's controlling terminal): at the
file prompt, in the idle terminal loop and in a dorsetup field. Every
time the program ends within a bounded time, without spinning on the
dead keyboard, with status 1 and the cause on standard error."""

import os
import shutil
import sys
import tempfile
import time
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fault_support import PtyProgram, cpu_seconds  # noqa: E402
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'
BOUND = 5.0


class TerminalGoesAway(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="fault-terminal-")
        with open(os.path.join(self.dir, "DORCOMM.DAT"), "wb") as f:
            f.write(DEFAULT)
        self.line_master, self.line_slave = os.openpty()
        tty.setraw(self.line_slave)

    def tearDown(self):
        os.close(self.line_master)
        os.close(self.line_slave)
        shutil.rmtree(self.dir, ignore_errors=True)

    def program(self, binary):
        return PtyProgram([binary], cwd=self.dir, controlling=False,
                          env={"DORLINK_PORT": os.ttyname(self.line_slave)})

    def assert_ends_as_gone(self, program, name):
        pid = program.process.pid
        before = cpu_seconds(pid)
        gone_at = time.monotonic()
        program.hang_up()
        try:
            status = program.wait(timeout=BOUND)
        except Exception:
            self.fail("%s still runs %.0f s after its terminal went away (%.2f s of processor)"
                      % (name, BOUND, cpu_seconds(pid) - before))
        self.assertLess(time.monotonic() - gone_at, BOUND)
        self.assertEqual(status, 1)
        self.assertEqual(program.stderr_text(), "%s: the terminal has gone away\n" % name)

    def check(self, binary, name, *steps):
        """Runs the program through steps (text to wait for, then bytes to
        type, or None), each time until it waits on the keyboard again, and
        takes its terminal away."""
        with self.program(binary) as program:
            for wait_for, typed in steps:
                program.wait_for_output(wait_for)
                program.wait_for_input_wait()
                if typed:
                    program.write(typed)
            self.assert_ends_as_gone(program, name)

    def test_dorlink_at_the_file_prompt(self):
        self.check(OPTIONS.dorlink, "dorlink", (b"with Programmer :", None))

    def test_dorlink_in_the_idle_terminal_loop(self):
        self.check(OPTIONS.dorlink, "dorlink", (b"with Programmer :", b"\r"),
                   (b"Proceed...", None))

    def test_dorsetup_in_a_field(self):
        self.check(OPTIONS.dorsetup, "dorsetup", (b" 9600 ", None))


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
