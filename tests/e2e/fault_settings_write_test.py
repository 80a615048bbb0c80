"""dorsetup ended by SIGTERM or SIGHUP at the moment it writes
DORCOMM.DAT, many times over: the file is always the old one or the new
one, whole, nothing else is left in the directory, and the terminal
modes are back as they were.

Half of the runs send the signal the moment the replacement file appears
beside DORCOMM.DAT (inside the write); the others after a short random
delay from the last answer (around the write)."""

import os
import random
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fault_support import PtyProgram  # noqa: E402
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
OLD = b'9600,"None",8,1\r\n\x1a'
NEW = b'75,"None",8,1\r\n\x1a'
RUNS = int(os.environ.get("FAULT_WRITE_RUNS", "200"))


class KillWhileWriting(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="fault-write-")
        self.random = random.Random(8)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_once(self, number, signal_number, at_replacement):
        work = os.path.join(self.dir, str(number))
        os.mkdir(work)
        path = os.path.join(work, "DORCOMM.DAT")
        with open(path, "wb") as f:
            f.write(OLD)
        seen_replacement = False
        with PtyProgram([OPTIONS.dorsetup], cwd=work) as program:
            program.wait_for_output(b" 9600 ")
            program.write(b"x\r\r\r\r")          # 9600 -> 75, the rest kept
            program.wait_for_output(b"New values ok")
            program.write(b"y\r")
            program.wait_for_output(b"permanent")
            program.write(b"y\r")
            if at_replacement:
                deadline = time.monotonic() + 5
                while program.process.poll() is None and time.monotonic() < deadline:
                    if any(name != "DORCOMM.DAT" for name in os.listdir(work)):
                        seen_replacement = True
                        break
            else:
                time.sleep(self.random.uniform(0, 0.0004))
            program.signal(signal_number)
            status = program.wait()
            modes = program.modes_now()
            self.assertEqual(modes, program.modes_before,
                             "run %d: terminal modes not restored" % number)
        with open(path, "rb") as f:
            contents = f.read()
        self.assertIn(contents, (OLD, NEW), "run %d: DORCOMM.DAT is neither" % number)
        self.assertEqual(os.listdir(work), ["DORCOMM.DAT"],
                         "run %d: left beside the settings" % number)
        self.assertIn(status, (0, -signal_number), "run %d: status %d" % (number, status))
        return contents, status, seen_replacement

    def test_file_is_always_old_or_new(self):
        outcomes = {"old": 0, "new": 0, "ended_by_signal": 0, "inside_write": 0}
        for number in range(RUNS):
            signal_number = signal.SIGTERM if number % 2 == 0 else signal.SIGHUP
            contents, status, inside = self.run_once(number, signal_number, number % 4 < 2)
            outcomes["old" if contents == OLD else "new"] += 1
            outcomes["ended_by_signal"] += status != 0
            outcomes["inside_write"] += inside
        sys.stderr.write("kill at the write: %s\n" % outcomes)
        # The signal came while the replacement was being written at least
        # once, or the test did not test what it says.
        self.assertGreater(outcomes["inside_write"], 0)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
