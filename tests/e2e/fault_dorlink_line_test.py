"""dorlink against a hard-working or failing programmer on a
pseudo-terminal, in an 80 by 25 terminal that keeps its scroll-back:

- a flood at full speed for several seconds: every line the programmer
  sent is on the screen, wrapped after column 80 (read back through the terminal emulator, rows
  that scrolled off the top included), whole and in order; XOFF and XON
  pace the line; afterwards dorlink idles without using the processor;
- a 1 MB transfer file reaches the programmer byte for byte;
- the line goes away (the programmer's end of the pseudo-terminal closed)
  in the terminal loop and in the middle of a transfer: dorlink ends
  through the fatal path within a bounded time, the terminal is restored
  and the cause is on standard error.
"""

import os
import random
import select
import shutil
import sys
import tempfile
import time
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fault_support import (TerminalState, baseline_state, cpu_seconds,  # noqa: E402
                           history_session_class, program_pid)
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'
XOFF, XON = 0x13, 0x11
FLOOD_SECONDS = float(os.environ.get("FAULT_FLOOD_SECONDS", "4"))
# How long dorlink may take to notice a line that went away.
GONE_AWAY_BOUND = 10.0
HistorySession = history_session_class()


def screen_rows(text):
    """The rows a line of text ending in CR LF fills: 80 columns each; a
    line of exactly 80 leaves the cursor on the next row, and its CR moves
    on once more, so an empty row follows."""
    rows = [text[i:i + 80] for i in range(0, len(text), 80)]
    if len(text) % 80 == 0:
        rows.append("")
    return rows


class Programmer:
    """The programmer's end of the line: the test holds the master side
    (non-blocking) and keeps the slave open until the line goes away."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        os.set_blocking(self.master, False)
        self.received = bytearray()

    def go_away(self):
        for fd in (self.master, self.slave):
            if fd is not None:
                os.close(fd)
        self.master = self.slave = None

    def read_some(self, timeout):
        readable, _, _ = select.select([self.master], [], [], timeout)
        if readable:
            try:
                data = os.read(self.master, 65536)
            except BlockingIOError:
                return b""
            self.received += data
            return data
        return b""


class DorlinkLineFaults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="fault-line-")
        cls.baseline = baseline_state(cls.scratch)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=self.scratch)
        with open(os.path.join(self.dir, "DORCOMM.DAT"), "wb") as f:
            f.write(DEFAULT)
        self.programmer = Programmer()

    def tearDown(self):
        if self.programmer.master is not None:
            self.programmer.go_away()

    def session(self):
        return HistorySession([OPTIONS.dorlink], cwd=self.dir,
                              env={"DORLINK_PORT": self.programmer.path})

    def start(self, term, file_name=""):
        term.wait_for_text("with Programmer :? ")
        if file_name:
            term.send_text(file_name)
        term.send_keys("Enter")
        term.wait_for_text_at(1, 1, "Proceed...")

    def transfer_file(self, size):
        """size bytes of every value but the end mark 26, CR, LF, XOFF and
        XON among them."""
        rng = random.Random(size)
        data = bytes(rng.choice([b for b in range(256) if b != 26]) for _ in range(size))
        with open(os.path.join(self.dir, "big.bin"), "wb") as f:
            f.write(data)
        return data

    def assert_fatal_end(self, term, gone_at):
        status, stderr = term.wait_exit(timeout=GONE_AWAY_BOUND + 5)
        took = time.monotonic() - gone_at
        self.assertLess(took, GONE_AWAY_BOUND, "the line going away took %.1f s" % took)
        self.assertEqual(status, 1)
        self.assertIn("<<Sorry, NON-RECOVERABLE ERROR  57>>", term.screen_text())
        self.assertRegex(stderr, r"^dorlink: error 57: .+\n$")
        self.assertEqual(TerminalState.of_pane(term), self.baseline)

    def test_flood_shows_every_row_in_order_with_pacing(self):
        self.flood(honours_xoff=True, seconds=FLOOD_SECONDS)

    def test_flood_that_ignores_xoff_loses_nothing(self):
        # Only the line itself holds the programmer back.
        self.flood(honours_xoff=False, seconds=FLOOD_SECONDS / 2)

    def flood(self, honours_xoff, seconds):
        rows_sent = []
        with self.session() as term:
            self.start(term)
            pid = program_pid(term)
            programmer = self.programmer
            paused = False
            pending = b""
            number = 0
            started = time.monotonic()
            cpu_before = cpu_seconds(pid)
            while time.monotonic() - started < seconds:
                for byte in programmer.read_some(0 if pending or not paused else 0.05):
                    if byte == XOFF:
                        paused = honours_xoff
                    elif byte == XON:
                        paused = False
                if paused:
                    continue
                if not pending:
                    # Lines of 16 to 200 printable characters, all
                    # different; the longer ones wrap after column 80.
                    text = "%07d %s" % (number, "".join(
                        chr(33 + (number * 7 + k) % 94) for k in range(8 + number % 193)))
                    rows_sent.append(text)
                    pending = text.encode() + b"\r\n"
                    number += 1
                try:
                    pending = pending[os.write(programmer.master, pending):]
                except BlockingIOError:
                    programmer.read_some(0.001)
            flood_took = time.monotonic() - started
            flood_cpu = cpu_seconds(pid) - cpu_before
            # The last row reaches the screen once the flood is over.
            while pending:
                try:
                    pending = pending[os.write(programmer.master, pending):]
                except BlockingIOError:
                    programmer.read_some(0.01)
            term.wait_for_text(screen_rows(rows_sent[-1])[-1] or rows_sent[-1][-80:], timeout=30)
            while programmer.read_some(0.5):
                pass

            # Idle again: no processor time.
            before = cpu_seconds(pid)
            time.sleep(1.0)
            idle_cpu = cpu_seconds(pid) - before

            expected = [row for text in rows_sent for row in screen_rows(text)]
            shown = term.history_rows()
            start = next(i for i, row in enumerate(shown) if row.startswith("Proceed..."))
            shown = [row.rstrip() for row in shown[start + 1: start + 1 + len(expected)]]
            term.send_keys("F10")
            self.assertEqual(term.wait_exit()[0], 0)

        sys.stderr.write("flood (%s XOFF): %d rows, %d bytes in %.1f s; dorlink used %.1f s of "
                         "processor; %d XOFF, %d XON\n"
                         % ("honouring" if honours_xoff else "ignoring",
                            len(rows_sent), sum(len(r) + 2 for r in rows_sent), flood_took,
                            flood_cpu, programmer.received.count(XOFF),
                            programmer.received.count(XON)))
        self.assertGreater(len(rows_sent), 500)
        for index, (got, sent) in enumerate(zip(shown, expected)):
            if got != sent:
                self.fail("row %d of the flood: shown %r, sent %r" % (index, got, sent))
        self.assertEqual(len(shown), len(expected))

        # Only pacing went back on the line; XON only after an XOFF, and the
        # last word was XON, so the programmer is not left waiting.
        pacing = bytes(programmer.received)
        self.assertEqual(pacing.replace(bytes([XOFF]), b"").replace(bytes([XON]), b""), b"")
        self.assertGreater(pacing.count(XOFF), 0)
        self.assertEqual(pacing[-1], XON)
        self.assertNotIn(bytes([XON, XON]), pacing)
        self.assertNotEqual(pacing[0], XON)
        self.assertLess(idle_cpu, 0.1)

    def test_rows_that_look_alike_reach_the_scroll_back(self):
        # The same text row after row, empty rows, and a screen's worth of
        # each: every one scrolls off in its place, none is dropped or
        # doubled however the terminal would match rows by their text.
        rows = (["SAME TEXT"] * 60 + [""] * 30 + ["%02d" % (n % 3) for n in range(50)]
                + ["A", "", "A", ""] * 10 + ["END OF ROWS"])
        with self.session() as term:
            self.start(term)
            data = "".join(row + "\r\n" for row in rows).encode()
            for part in (data[:700], data[700:]):
                os.write(self.programmer.master, part)
                time.sleep(0.05)
            term.wait_for_text_at(23, 1, "END OF ROWS")
            shown = term.history_rows()
            start = next((i for i, row in enumerate(shown) if row.startswith("Proceed...")), None)
            self.assertIsNotNone(start, "the rows above the received text never scrolled off")
            self.assertEqual([row.rstrip() for row in shown[start + 1:start + 1 + len(rows)]],
                             rows)
            term.send_keys("F10")
            self.assertEqual(term.wait_exit()[0], 0)

    def test_long_runs_scroll_rows_off_whole(self):
        # After a form feed 22 rows come in, then a run of text without a
        # carriage return that wraps from row 23 past the end of row 24,
        # all in one read: the row it scrolls off the top reaches the
        # scroll-back although the terminal had not been shown it yet.
        for run in (160, 200):
            with self.subTest(run=run), self.session() as term:
                self.start(term)
                rows = [chr(97 + n) for n in range(22)]
                text = "".join(chr(65 + k // 80) for k in range(run))
                data = ("\f" + "".join(r + "\r" for r in rows) + text + "\rEND\r").encode()
                self.assertLess(len(data), 255)
                os.write(self.programmer.master, data)
                expected = rows + screen_rows(text) + ["END"]

                def arrived(_):
                    shown = [row.rstrip() for row in term.history_rows()]
                    return "END" in shown
                term.wait_until(arrived, what="END in the scroll-back")
                shown = [row.rstrip() for row in term.history_rows()]
                # From the row before the second one: the first row, unless
                # it was lost.
                start = shown.index(expected[1]) - 1
                self.assertEqual(shown[start:start + len(expected)], expected)
                term.send_keys("F10")
                self.assertEqual(term.wait_exit()[0], 0)

    def test_rows_on_a_cleared_screen_reach_the_scroll_back(self):
        # A form feed clears the screen with the terminal's own clear, so a
        # terminal that keeps a cleared screen (tmux here) keeps every row
        # received before it, also rows that came in the same read and
        # were not shown yet.
        rows = ["ROW %02d" % n for n in range(30)]
        data = "".join(row + "\r\n" for row in rows).encode()
        for parts in ((data, b"\fAFTER\r\n"), (data + b"\fAFTER\r\n",)):
            with self.subTest(writes=len(parts)), self.session() as term:
                term._tmux("set-option", "-g", "scroll-on-clear", "on")
                self.start(term)
                for number, part in enumerate(parts, start=1):
                    os.write(self.programmer.master, part)
                    if number < len(parts):
                        term.wait_for_text(rows[-1])
                term.wait_for_text_at(1, 1, "AFTER")
                shown = [row.rstrip() for row in term.history_rows()]
                start = shown.index(rows[0])
                self.assertEqual(shown[start:start + len(rows)], rows)
                self.assertLess(start + len(rows), shown.index("AFTER"))
                term.send_keys("F10")
                self.assertEqual(term.wait_exit()[0], 0)

    def test_megabyte_transfer_arrives_byte_for_byte(self):
        data = self.transfer_file(1 << 20)
        with self.session() as term:
            self.start(term, "big.bin")
            term.send_keys("F1")
            started = time.monotonic()
            programmer = self.programmer
            while len(programmer.received) < len(data) and time.monotonic() - started < 120:
                programmer.read_some(1.0)
            took = time.monotonic() - started
            term.wait_for_text(" End Transmision...", timeout=30)
            programmer.read_some(0.2)
            term.send_keys("F10")
            self.assertEqual(term.wait_exit()[0], 0)
        sys.stderr.write("1 MB transfer: %.1f s\n" % took)
        received = bytes(programmer.received)
        self.assertEqual(len(received), len(data))
        self.assertTrue(received == data, "the transfer changed the bytes")

    def test_line_goes_away_in_the_terminal_loop(self):
        with self.session() as term:
            self.start(term)
            os.write(self.programmer.master, b"HELLO\r\n")
            term.wait_for_text_at(2, 1, "HELLO")
            self.programmer.go_away()
            self.assert_fatal_end(term, time.monotonic())

    def test_line_goes_away_during_a_transfer(self):
        self.transfer_file(1 << 20)
        with self.session() as term:
            self.start(term, "big.bin")
            term.send_keys("F1")
            deadline = time.monotonic() + 30
            while len(self.programmer.received) < 20000 and time.monotonic() < deadline:
                self.programmer.read_some(1.0)
            self.assertGreaterEqual(len(self.programmer.received), 20000)
            self.programmer.go_away()
            self.assert_fatal_end(term, time.monotonic())


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
