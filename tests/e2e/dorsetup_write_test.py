"""dorsetup on a real terminal: changed values are written to DORCOMM.DAT
in the exact format, a refused combination blinks and is erased, and a
"no" to the second question keeps the file."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'


class DorsetupWrite(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dorsetup-")
        self.path = os.path.join(self.dir, "DORCOMM.DAT")
        with open(self.path, "wb") as f:
            f.write(DEFAULT)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def read_file(self):
        with open(self.path, "rb") as f:
            return f.read()

    def answer(self, term, question, text):
        term.wait_for_text(question + " ? ")
        term.send_text(text)
        term.send_keys("Enter")

    def test_changed_values_are_written(self):
        with TerminalSession([OPTIONS.dorsetup], cwd=self.dir) as term:
            term.wait_for_text_at(7, 32, " 9600  ")
            term.send_text("x")                       # 9600 -> 75
            term.wait_for_text_at(7, 32, " 75  ")
            term.send_keys("Enter")
            term.wait_for_text_at(9, 33, "None ")
            term.send_keys("Space")                   # None -> Even
            term.wait_for_text_at(9, 33, "Even ")
            term.send_keys("Enter")
            term.wait_for_text_at(11, 32, " 8 ")
            term.send_keys("F1")                      # an extended key: 8 -> 4
            term.wait_for_text_at(11, 32, " 4 ")
            term.send_text("zzz")                     # 4 -> 7
            term.wait_for_text_at(11, 32, " 7 ")
            term.send_keys("Enter")
            term.wait_for_text_at(13, 32, " 1 ")
            term.send_text("q")
            term.wait_for_text_at(13, 32, " 2 ")
            term.send_keys("Enter")
            self.answer(term, "New values ok (y/n)", "yes")
            self.answer(term, "Make these changes permanent (y/n)", "Y")
            status, stderr = term.wait_exit()
            self.assertEqual((status, stderr), (0, ""))
        self.assertEqual(self.read_file(), b'75,"Even",7,2\r\n\x1a')
        self.assertEqual(os.listdir(self.dir), ["DORCOMM.DAT"])

    def test_refused_combination_then_no_to_keep_the_file(self):
        with TerminalSession([OPTIONS.dorsetup], cwd=self.dir) as term:
            term.wait_for_text_at(7, 32, " 9600  ")
            term.send_keys("Enter")
            term.wait_for_text_at(9, 33, "None ")
            term.send_text("e")                       # Even with 8 data bits
            term.wait_for_text_at(9, 33, "Even ")
            term.send_keys("Enter", "Enter", "Enter")
            message = "Illegal Combination of Data- and Parity-bits !!!"
            term.wait_for_text_at(16, 14, message)
            styled = term.screen_with_attributes().split("\n")[15]
            # Bright (1) and blinking (5) just before the message.
            self.assertRegex(styled, r"\x1b\[1;5m(\x1b\[[0-9;]*m)*Illegal")
            term.send_keys("Enter")                   # erases, accepts 9600
            term.wait_until(lambda rows: message not in rows[15], what="message erased")
            term.send_text("xx")                      # Even -> Odd -> Mark
            term.wait_for_text_at(9, 33, "Mark ")
            term.send_keys("Enter")
            term.send_text("x")                       # 8 -> 4
            term.wait_for_text_at(11, 32, " 4 ")
            term.send_keys("Enter", "Enter")
            self.answer(term, "New values ok (y/n)", "y")
            self.answer(term, "Make these changes permanent (y/n)", "n")
            status, _ = term.wait_exit()
            self.assertEqual(status, 0)
        self.assertEqual(self.read_file(), DEFAULT)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
