"""dorlink in an 80 by 25 terminal with a pseudo-terminal as its serial
port (DORLINK_PORT): the line settings read back with tcgetattr, received
text on the screen (also after the terminal is resized), keys sent
unchanged, F10, the fatal ends for refused
settings and a missing device, a line that goes away, and an idle
dorlink that uses no processor time."""

import os
import select
import shutil
import signal
import sys
import tempfile
import termios
import time
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'
BLANK_ROW = " " * 80

# Runs dorlink after noting its process id.
WRAPPER = 'sh -c \'echo $$ >program.pid; exec "$0"\' "$0"'


class Line:
    """A pseudo-terminal: the test holds the master side and keeps the
    slave open, so that the line stays up between dorlink's opens."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)

    def close(self):
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass

    def write(self, data):
        os.write(self.master, data)

    def read_until(self, end, timeout=10.0):
        got = b""
        deadline = time.monotonic() + timeout
        while not got.endswith(end):
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("read %r, waiting for %r" % (got, end))
            readable, _, _ = select.select([self.master], [], [], left)
            if readable:
                got += os.read(self.master, 1024)
        return got

    def settings(self):
        return termios.tcgetattr(self.slave)


class DorlinkLine(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dorlink-")
        self.line = Line()
        self.write_settings(DEFAULT)

    def tearDown(self):
        self.line.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def write_settings(self, data):
        with open(os.path.join(self.dir, "DORCOMM.DAT"), "wb") as f:
            f.write(data)

    def session(self, port=None, term="xterm"):
        program = os.path.abspath(OPTIONS.dorlink)
        return TerminalSession(["sh", "-c", WRAPPER, program], cwd=self.dir,
                               env={"DORLINK_PORT": port or self.line.path}, term=term)

    def start_terminal(self, term):
        """The empty name at the prompt, then the terminal."""
        term.wait_for_text("with Programmer :? ")
        term.send_keys("Enter")
        term.wait_for_text_at(1, 1, "Proceed...")
        # The screen is drawn from the top: the key help on the last row
        # can arrive after the first row.
        term.wait_for_text_in_row(25, "... Press <F10> to exit communication ...")

    def test_line_settings_read_back(self):
        cases = (
            (b'9600,"None",8,1\r\n\x1a', termios.B9600, False),
            (b'1200,"Even",7,2\r\n\x1a', termios.B1200, True),
        )
        for settings, speed, two_stop_bits in cases:
            with self.subTest(settings=settings):
                self.write_settings(settings)
                with self.session() as term:
                    self.start_terminal(term)
                    iflag, oflag, cflag, lflag, ispeed, ospeed, _ = self.line.settings()
                    self.assertEqual((ispeed, ospeed), (speed, speed))
                    self.assertEqual(bool(cflag & termios.CSTOPB), two_stop_bits)
                    self.assertTrue(cflag & termios.CLOCAL)
                    self.assertTrue(cflag & termios.CREAD)
                    self.assertFalse(cflag & termios.CRTSCTS)
                    self.assertFalse(iflag & (termios.IXON | termios.IXOFF | termios.IXANY))
                    self.assertFalse(iflag & (termios.ICRNL | termios.INLCR | termios.IGNCR))
                    self.assertFalse(oflag & termios.OPOST)
                    self.assertFalse(lflag & (termios.ICANON | termios.ECHO | termios.ISIG))
                    term.send_keys("F10")
                    status, _ = term.wait_exit()
                    self.assertEqual(status, 0)

    def test_received_text_keys_and_exit(self):
        with self.session() as term:
            self.start_terminal(term)
            rows = term.screen()
            self.assertEqual(rows[24][:60].rstrip(),
                             "\u25ba" + " " * 18 + "... Press <F10> to exit communication ...")
            self.line.write(b"AB\r\nCD")
            term.wait_for_text_at(3, 1, "CD")
            rows = term.screen()
            self.assertEqual(rows[1], "AB".ljust(80))
            self.assertEqual(rows[2], "CD".ljust(80))
            # The cursor is placed after the text it follows.
            term.wait_for_cursor(3, 3)

            # Ordinary keys go out unchanged, Ctrl-C, Ctrl-S and Ctrl-Q
            # included; the arrow keys and F2 send nothing.
            term.send_text("hi")
            for key in ("C-c", "C-s", "C-q", "Enter", "Up", "F2", "Left"):
                term.send_keys(key)
            term.send_text("z")
            self.assertEqual(self.line.read_until(b"z"), b"hi\x03\x13\x11\rz")
            self.assertTrue(term.is_running())

            term.send_keys("F10")
            status, stderr = term.wait_exit()
            self.assertEqual((status, stderr), (0, ""))
            # The screen is cleared; the shell's prompt follows at the top.
            self.assertEqual(term.marker_position(), (1, 1))

    def test_terminal_types(self):
        # The same screens under every common terminal type, with F1 and
        # F10 taken as the terminal (tmux, of xterm's kind) sends them,
        # also where the type's own entry names other sequences (vt100,
        # linux) or none: F10 is the only way out.
        with open(os.path.join(self.dir, "SEND.TXT"), "wb") as f:
            f.write(b"FILE BYTES\r\n")
        screens = {}
        for kind in ("xterm", "screen", "vt100", "vt220", "linux"):
            with self.subTest(term=kind), self.session(term=kind) as term:
                term.wait_for_text("with Programmer :? ")
                start = term.screen()
                term.send_text("SEND.TXT")
                term.send_keys("Enter")
                term.wait_for_text_at(1, 1, "Proceed...")
                self.line.write(b"\xc9\xcd\xbb BOX\t|\r\n" * 30)
                term.wait_for_text_at(23, 1, "\u2554\u2550\u2557 BOX")
                term.send_keys("F1")
                term.wait_for_text("End Transmision...")
                # The file, after the pacing of the 30 rows.
                got = self.line.read_until(b"FILE BYTES\r\n")
                self.assertEqual(got.replace(b"\x13", b"").replace(b"\x11", b""),
                                 b"FILE BYTES\r\n")
                shown = term.screen()
                cursor = term.cursor()
                term.send_keys("F10")
                self.assertEqual(term.wait_exit(), (0, ""))
                screens[kind] = (start, shown, cursor)
                self.assertEqual(screens[kind], screens["xterm"])

    def test_screen_kept_when_the_terminal_is_resized(self):
        # A larger and then the smallest terminal: the screen is drawn
        # again in the top-left corner, and received text goes on below.
        with self.session() as term:
            self.start_terminal(term)
            self.line.write(b"BEFORE\r\n")
            term.wait_for_text_at(2, 1, "BEFORE")
            for columns, rows in ((100, 30), (80, 25)):
                term._tmux("resize-window", "-t", "main", "-x", str(columns), "-y", str(rows))
                time.sleep(0.3)
                self.line.write(b"AFTER %dx%d\r\n" % (columns, rows))
                term.wait_for_text("AFTER %dx%d" % (columns, rows))
            # A redraw for the last resize may still be on its way.
            shown = term.wait_until(
                lambda shown: shown[3][:11] == "AFTER 80x25" and "Press <F10>" in shown[24],
                what="the screen drawn again with the text below")
            self.assertEqual(shown[0][:10], "Proceed...")
            self.assertEqual(shown[1][:6], "BEFORE")
            self.assertEqual(shown[2][:12], "AFTER 100x30")
            self.assertEqual(shown[3][:11], "AFTER 80x25")
            self.assertIn("... Press <F10> to exit communication ...", shown[24])
            term.send_keys("F10")
            self.assertEqual(term.wait_exit()[0], 0)

    def test_end_below_the_screen_follows_a_resize(self):
        # An ending signal after the terminal changed its size: the shell's
        # prompt starts under the screen of the size the terminal has now
        # (its last row, erased, when it has 25), and the terminal scrolls
        # as a whole again.
        cases = (
            ([(100, 40)], (26, 1)),
            ([(100, 40), (80, 25)], (25, 1)),
        )
        for sizes, prompt in cases:
            with self.subTest(sizes=sizes), self.session() as term:
                self.start_terminal(term)
                for columns, rows in sizes:
                    term._tmux("resize-window", "-t", "main", "-x", str(columns), "-y", str(rows))
                    self.line.write(b"AT %dx%d\r\n" % (columns, rows))
                    term.rows = rows
                    term.wait_for_text("AT %dx%d" % (columns, rows))
                with open(os.path.join(self.dir, "program.pid")) as f:
                    os.kill(int(f.read()), signal.SIGTERM)
                status, _ = term.wait_exit()
                self.assertEqual(status, 128 + signal.SIGTERM)
                self.assertEqual(term.marker_position(), prompt)
                region = term._tmux("display-message", "-p", "-t", "main",
                                    "#{scroll_region_upper} #{scroll_region_lower}").split()
                self.assertEqual(region, ["0", str(rows - 1)])

    def test_refused_settings_are_fatal_64(self):
        self.write_settings(b'9600,"None",4,1\r\n\x1a')
        with self.session() as term:
            term.wait_for_text("with Programmer :? ")
            term.send_keys("Enter")
            status, stderr = term.wait_exit()
            self.assertEqual(status, 1)
            self.assertEqual(term.text_at(1, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  64>>")
            self.assertTrue(stderr.startswith("dorlink: error 64: "), stderr)
            self.assertEqual(stderr.count("\n"), 1)

    def test_missing_device_is_fatal_68(self):
        with self.session(port=os.path.join(self.dir, "no-such-port")) as term:
            term.wait_for_text("with Programmer :? ")
            term.send_keys("Enter")
            status, stderr = term.wait_exit()
            self.assertEqual(status, 1)
            self.assertEqual(term.text_at(1, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  68>>")
            self.assertIn("no-such-port", stderr)
            # The message line starts the blank row under the notice.
            self.assertEqual(term.marker_position(), (2, 1))

    def test_line_that_goes_away_ends_with_57(self):
        with self.session() as term:
            self.start_terminal(term)
            self.line.close()
            status, stderr = term.wait_exit(timeout=20)
            self.assertEqual(status, 1)
            self.assertEqual(term.text_at(2, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  57>>")
            self.assertIn("gone away", stderr)

    def test_idle_dorlink_uses_no_processor_time(self):
        with self.session() as term:
            self.start_terminal(term)
            with open(os.path.join(self.dir, "program.pid")) as f:
                pid = int(f.read())

            def ticks():
                with open("/proc/%d/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                return int(fields[11]) + int(fields[12])  # utime + stime

            before = ticks()
            time.sleep(1.0)
            used = ticks() - before
            # A loop that polled in a circle would take about 100 ticks.
            self.assertLess(used, 10)
            term.send_keys("F10")
            self.assertEqual(term.wait_exit()[0], 0)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
