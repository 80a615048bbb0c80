"""SIGTERM and SIGHUP to dorlink in every state: while starting up, the file prompt, a name
half typed, after the not-found message, the idle terminal loop, the
terminal loop under a flood, in the middle of a transfer and after it,
and right after the line went away.
Every time the program ends by the signal with the terminal modes, the
cursor and the keypad mode back as they were, what it drew stays on
the screen, and the shell's prompt starts the last row."""

import os
import random
import shutil
import signal
import sys
import tempfile
import time
import threading
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fault_support import TerminalState, baseline_state, program_pid  # noqa: E402
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'


class Line:
    """The programmer's end: everything dorlink sends is read and kept by
    a thread; flood() keeps the line full from another thread."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.received = 0
        self.stop = threading.Event()
        self.threads = [threading.Thread(target=self._drain, daemon=True)]
        self.threads[0].start()

    def _drain(self):
        import select
        while not self.stop.is_set():
            readable, _, _ = select.select([self.master], [], [], 0.05)
            if readable:
                try:
                    self.received += len(os.read(self.master, 65536))
                except OSError:
                    return

    def _flood(self):
        import select
        row = b"FLOOD " + b"x" * 60 + b"\r\n"
        while not self.stop.is_set():
            _, writable, _ = select.select([], [self.master], [], 0.05)
            if writable:
                try:
                    os.write(self.master, row)
                except OSError:
                    return

    def flood(self):
        thread = threading.Thread(target=self._flood, daemon=True)
        thread.start()
        self.threads.append(thread)

    def go_away(self):
        """The programmer's end closes: the line hangs up."""
        self.stop.set()
        for thread in self.threads:
            thread.join()
        os.close(self.master)
        os.close(self.slave)
        self.master = self.slave = None

    def close(self):
        if self.master is not None:
            self.go_away()


def wait_for_bytes(line, count):
    import time
    deadline = time.monotonic() + 20
    while line.received < count:
        if time.monotonic() > deadline:
            raise TimeoutError("the transfer did not start")
        time.sleep(0.01)


# Each state: the steps from the start, and a text on the screen there.
STATES = [
    ("file_prompt", lambda t, l: None, "with Programmer :? "),
    ("name_half_typed", lambda t, l: (t.send_text("abc"), t.wait_for_text(":? abc")), ":? abc"),
    ("not_found_message", lambda t, l: (t.send_text("nofile"), t.send_keys("Enter"),
                                        t.wait_for_text("Can't find nofile on disk...")),
     "Can't find nofile"),
    ("terminal_idle", lambda t, l: (t.send_keys("Enter"), t.wait_for_text("Proceed...")),
     "Proceed..."),
    ("terminal_flood", lambda t, l: (t.send_keys("Enter"), t.wait_for_text("Proceed..."),
                                     l.flood(), t.wait_for_text("FLOOD")), "FLOOD"),
    ("during_transfer", lambda t, l: (t.send_text("big.bin"), t.send_keys("Enter"),
                                      t.wait_for_text("Proceed..."), t.send_keys("F1"),
                                      wait_for_bytes(l, 10000)), " Transmitting..."),
    ("line_gone_away", lambda t, l: (t.send_keys("Enter"), t.wait_for_text("Proceed..."),
                                     l.go_away()), "Proceed..."),
    ("after_transfer", lambda t, l: (t.send_text("small.bin"), t.send_keys("Enter"),
                                     t.wait_for_text("Proceed..."), t.send_keys("F1"),
                                     t.wait_for_text(" End Transmision...")),
     " End Transmision..."),
]


class DorlinkSignals(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="fault-signal-")
        cls.baseline = baseline_state(cls.scratch)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def run_state(self, name, steps, shown, signum):
        work = tempfile.mkdtemp(dir=self.scratch)
        with open(os.path.join(work, "DORCOMM.DAT"), "wb") as f:
            f.write(DEFAULT)
        with open(os.path.join(work, "big.bin"), "wb") as f:
            f.write(b":10000000" + b"0123456789ABCDEF" * 65536 + b"\r\n")
        with open(os.path.join(work, "small.bin"), "wb") as f:
            f.write(b":00000001FF\r\n\x1a")
        line = Line()
        try:
            with TerminalSession([OPTIONS.dorlink], cwd=work,
                                 env={"DORLINK_PORT": line.path}) as term:
                term.wait_for_text("with Programmer :? ")
                steps(term, line)
                os.kill(program_pid(term), signum)
                status, _ = term.wait_exit()
                if name == "line_gone_away":
                    # The fatal end of the lost line may come first.
                    self.assertIn(status, (1, 128 + signum))
                else:
                    self.assertEqual(status, 128 + signum)
                self.assertIn(shown, term.screen_text(), "the program's screen is gone")
                if status == 128 + signum:
                    self.assertEqual(term.marker_position(), (25, 1))
                self.assertEqual(TerminalState.of_pane(term), self.baseline)
        finally:
            line.close()

    def test_every_state(self):
        for name, steps, shown in STATES:
            for signum in (signal.SIGTERM, signal.SIGHUP):
                with self.subTest(state=name, signal=signum.name):
                    self.run_state(name, steps, shown, signum)

    def test_while_starting_up(self):
        # The signal at random moments of the start-up: before, while and
        # after the terminal is taken.
        rng = random.Random(5)
        work = tempfile.mkdtemp(dir=self.scratch)
        with open(os.path.join(work, "DORCOMM.DAT"), "wb") as f:
            f.write(DEFAULT)
        for number in range(60):
            signum = (signal.SIGTERM, signal.SIGHUP)[number % 2]
            with self.subTest(run=number, signal=signum.name):
                with TerminalSession([OPTIONS.dorlink], cwd=work) as term:
                    pid = program_pid(term)
                    time.sleep(rng.uniform(0, 0.01))
                    os.kill(pid, signum)
                    status, _ = term.wait_exit()
                    self.assertEqual(status, 128 + signum)
                    self.assertEqual(TerminalState.of_pane(term), self.baseline)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
