"""SIGTERM and SIGHUP to dorsetup in every state of its dialogue: each
field of the form, the blinking refusal of a combination, both questions
and an answer half typed. Every time the program ends by the signal, the
terminal modes, the cursor and the keypad mode are back as they were, the
screen it drew stays visible, the shell's prompt starts the last row, and
DORCOMM.DAT is untouched with nothing left beside it."""

import os
import random
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fault_support import TerminalState, baseline_state, program_pid  # noqa: E402
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'
ILLEGAL = "Illegal Combination of Data- and Parity-bits !!!"

# Each state: the steps that lead there from the start, and a text that
# stands on the screen there (and still after the end).
# A step is ("wait", text), ("keys", names...) or ("text", literal).
STATES = [
    ("baud_rate_field", [], " 9600 "),
    ("parity_field", [("text", "x"), ("wait", " 75 "), ("keys", "Enter"),
                      ("text", "x"), ("wait", "Even")], "Even"),
    ("data_bits_field", [("keys", "Enter", "Enter"), ("text", "xx"), ("wait", " 5 ")], " 5 "),
    ("stop_bits_field", [("keys", "Enter", "Enter", "Enter"), ("text", "x"),
                         ("wait", " 2 ")], " 2 "),
    ("refused_combination", [("keys", "Enter"), ("text", "e"), ("wait", "Even"),
                             ("keys", "Enter", "Enter", "Enter"), ("wait", ILLEGAL)], ILLEGAL),
    ("first_question", [("keys", "Enter", "Enter", "Enter", "Enter"),
                        ("wait", "New values ok (y/n) ? ")], "New values ok"),
    ("answer_half_typed", [("keys", "Enter", "Enter", "Enter", "Enter"),
                           ("wait", "New values ok (y/n) ? "), ("text", "ye"),
                           ("wait", "? ye")], "? ye"),
    ("second_question", [("text", "x"), ("keys", "Enter", "Enter", "Enter", "Enter"),
                         ("wait", "New values ok (y/n) ? "), ("text", "y"), ("keys", "Enter"),
                         ("wait", "permanent (y/n) ? ")], "permanent"),
]


class DorsetupSignals(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="fault-signal-")
        cls.baseline = baseline_state(cls.scratch)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def run_state(self, steps, shown, signum):
        work = tempfile.mkdtemp(dir=self.scratch)
        path = os.path.join(work, "DORCOMM.DAT")
        with open(path, "wb") as f:
            f.write(DEFAULT)
        with TerminalSession([OPTIONS.dorsetup], cwd=work) as term:
            term.wait_for_text(" 9600 ")
            for step in steps:
                if step[0] == "wait":
                    term.wait_for_text(step[1])
                elif step[0] == "keys":
                    term.send_keys(*step[1:])
                else:
                    term.send_text(step[1])
            os.kill(program_pid(term), signum)
            status, _ = term.wait_exit()
            self.assertEqual(status, 128 + signum)
            self.assertIn(shown, term.screen_text(), "the program's screen is gone")
            self.assertEqual(term.marker_position(), (25, 1))
            self.assertEqual(TerminalState.of_pane(term), self.baseline)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), DEFAULT)
        self.assertEqual(os.listdir(work), ["DORCOMM.DAT"])

    def test_every_state(self):
        for name, steps, shown in STATES:
            for signum in (signal.SIGTERM, signal.SIGHUP):
                with self.subTest(state=name, signal=signum.name):
                    self.run_state(steps, shown, signum)

    def test_while_starting_up(self):
        # The signal at random moments of the start-up: before, while and
        # after the terminal is taken.
        rng = random.Random(5)
        work = tempfile.mkdtemp(dir=self.scratch)
        path = os.path.join(work, "DORCOMM.DAT")
        with open(path, "wb") as f:
            f.write(DEFAULT)
        for number in range(60):
            signum = (signal.SIGTERM, signal.SIGHUP)[number % 2]
            with self.subTest(run=number, signal=signum.name):
                with TerminalSession([OPTIONS.dorsetup], cwd=work) as term:
                    pid = program_pid(term)
                    time.sleep(rng.uniform(0, 0.01))
                    os.kill(pid, signum)
                    status, _ = term.wait_exit()
                    self.assertEqual(status, 128 + signum)
                    self.assertEqual(TerminalState.of_pane(term), self.baseline)
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), DEFAULT)
                self.assertEqual(os.listdir(work), ["DORCOMM.DAT"])


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
