"""dorsetup on a real terminal: the framed form with its colours, the
cursor in the line-speed field, and an end without changes that leaves
the file alone and the screen cleared."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'
BOTTOM = "╚" + "═" * 50 + "╝"


def wait_for_form(term):
    """Waits until the whole form has reached the terminal: the stored line
    speed in its field and the frame's last row (the first screen can
    arrive in more than one piece)."""
    return term.wait_until(
        lambda rows: rows[6][31:38] == " 9600  " and rows[21][11:63] == BOTTOM,
        what="the whole form")


class DorsetupForm(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dorsetup-")
        with open(os.path.join(self.dir, "DORCOMM.DAT"), "wb") as f:
            f.write(DEFAULT)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_form_and_unchanged_end(self):
        with TerminalSession([OPTIONS.dorsetup], cwd=self.dir) as term:
            rows = wait_for_form(term)
            self.assertEqual(rows[1][11:63], "╔" + "═" * 50 + "╗")
            self.assertEqual(rows[2][11:63],
                             "║      SETUP PROGRAM FOR DORVAN COMMUNICATON...    ║")
            self.assertEqual(rows[3][11:63], "╟" + "─" * 50 + "╢")
            self.assertEqual(rows[18][11:63], "╟" + "─" * 50 + "╢")
            self.assertEqual(rows[21][11:63], "╚" + "═" * 50 + "╝")
            self.assertEqual(rows[6][14:39], "Baud rate ..... : 9600   ")
            self.assertEqual(rows[8][14:37], "Parity ........ : None ")
            self.assertEqual(rows[10][14:34], "Data bits ..... : 8 ")
            self.assertEqual(rows[12][14:34], "Stop bits ..... : 1 ")
            term.wait_for_cursor(7, 39)
            # The title is bright (bold), the frame is not.
            styled = term.screen_with_attributes().split("\n")[2]
            self.assertRegex(styled, r"\x1b\[1m      SETUP PROGRAM")

            term.send_keys("Enter")
            term.wait_for_text_at(9, 33, "None ")
            term.send_keys("Enter", "Enter", "Enter")
            term.wait_for_text("New values ok (y/n) ? ")
            self.assertEqual(term.text_at(16, 15, 22), "New values ok (y/n) ? ")
            term.send_text("y")
            term.send_keys("Enter")
            status, stderr = term.wait_exit()
            self.assertEqual(status, 0)
            self.assertEqual(stderr, "")
            # Cleared screen; the prompt follows at row 1.
            self.assertEqual(term.marker_position(), (1, 1))
            self.assertNotIn("SETUP", term.screen_text())
        with open(os.path.join(self.dir, "DORCOMM.DAT"), "rb") as f:
            self.assertEqual(f.read(), DEFAULT)
        self.assertEqual(os.listdir(self.dir), ["DORCOMM.DAT"])

    def test_control_keys_move_the_field_on_like_any_key(self):
        # Ctrl-S and Ctrl-Q are keys, not flow control of the terminal.
        with TerminalSession([OPTIONS.dorsetup], cwd=self.dir) as term:
            term.wait_for_text_at(7, 32, " 9600  ")
            for key, rate in (("C-s", " 75    "), ("x", " 110   "),
                              ("C-q", " 150   "), ("x", " 300   ")):
                term.send_keys(key)
                term.wait_for_text_at(7, 32, rate)

    def test_larger_terminal_keeps_the_form_top_left(self):
        with TerminalSession([OPTIONS.dorsetup], cwd=self.dir,
                             rows=40, columns=120) as term:
            rows = wait_for_form(term)
            self.assertEqual(rows[1][11:63], "╔" + "═" * 50 + "╗")


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
