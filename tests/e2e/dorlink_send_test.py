"""dorlink --send, the send from a script, against the programmer stand-in
(tools/programmer-standin) on a pseudo-terminal: the bytes that reach the
programmer are those F1 sends for the same file; the statuses of a send
that went, of an awaited text that came and one that did not, of a
programmer that takes nothing more (TIME OUT), of a file that is not
there and of a wrong command line; an ending signal in the middle of a
send; a run with no terminal at all; and the progress line, drawn only
when standard error is a terminal."""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standin_support import StandIn  # noqa: E402
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
FAST = b'9600,"None",8,1\r\n\x1a'
SLOW = b'1200,"None",8,1\r\n\x1a'

# Every byte value but 26 (XOFF and XON among them), CR LF, then the end
# mark 26 and what follows it, which is never sent.
EVERY_BYTE = bytes(b for b in range(256) if b != 26) * 3 + b"\r\n" + b"\x1a\x00\x00AFTER"


def hex_record(address, data):
    body = bytes([len(data), address >> 8, address & 0xFF, 0]) + data
    return b":" + (body + bytes([(-sum(body)) & 0xFF])).hex().upper().encode() + b"\r\n"


def hex_file(records):
    """Intel HEX records and the end record, with a closing fill."""
    text = b"".join(hex_record(16 * i, bytes((i + k) % 256 for k in range(16)))
                    for i in range(records)) + b":00000001FF\r\n"
    return text + b"\x1a" + b"\0" * (127 - len(text) % 128)


def line_state(device):
    """The termios state of the line (a pseudo-terminal keeps it from one
    opening to the next)."""
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        return termios.tcgetattr(fd)
    finally:
        os.close(fd)


def set_line(device, speed, local_flags):
    """Sets the line to speed with the local flags added; its new state."""
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        state = termios.tcgetattr(fd)
        state[3] |= local_flags
        state[4] = state[5] = speed
        termios.tcsetattr(fd, termios.TCSANOW, state)
        return termios.tcgetattr(fd)
    finally:
        os.close(fd)


def big_file(size):
    """size bytes without a 26 in them, all different in every 64 KiB."""
    return bytes((i * 7 + i // 251) % 25 + 65 if i % 80 else 10 for i in range(size))


class DorlinkSend(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dorlink-send-")
        self.settings(FAST)
        self.standins = []

    def tearDown(self):
        for standin in self.standins:
            standin.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def settings(self, data):
        self.write("DORCOMM.DAT", data)

    def write(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)

    def standin(self, *options):
        standin = StandIn(OPTIONS.tools, self.dir, *options)
        self.standins.append(standin)
        return standin

    def send(self, port, *args, timeout=60, **popen):
        """dorlink with args on port; (status, stdout, stderr)."""
        popen.setdefault("stdin", subprocess.DEVNULL)
        popen.setdefault("stdout", subprocess.PIPE)
        popen.setdefault("stderr", subprocess.PIPE)
        run = subprocess.run([os.path.abspath(OPTIONS.dorlink)] + list(args), cwd=self.dir,
                             env={"PATH": "/usr/bin:/bin", "DORLINK_PORT": port},
                             timeout=timeout, **popen)
        return run.returncode, run.stdout, run.stderr

    def start(self, port, *args):
        return subprocess.Popen([os.path.abspath(OPTIONS.dorlink)] + list(args), cwd=self.dir,
                                env={"PATH": "/usr/bin:/bin", "DORLINK_PORT": port},
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def test_the_same_bytes_as_f1(self):
        self.write("EVERY.BIN", EVERY_BYTE)
        sent = EVERY_BYTE[:EVERY_BYTE.index(b"\x1a")]
        by_f1 = self.standin("--pace", "none")
        with TerminalSession([os.path.abspath(OPTIONS.dorlink)], cwd=self.dir,
                             env={"DORLINK_PORT": by_f1.path}) as term:
            term.wait_for_text("with Programmer :? ")
            term.send_text("EVERY.BIN")
            term.send_keys("Enter")
            term.wait_for_text_at(1, 1, "Proceed...")
            term.send_keys("F1")
            term.wait_for_text(" End Transmision...")
            f1_bytes = by_f1.wait_for_length(sent)
            term.send_keys("F10")
            self.assertEqual(term.wait_exit()[0], 0)
        os.rename(by_f1.record, by_f1.record + ".f1")

        by_send = self.standin("--pace", "none")
        status, out, err = self.send(by_send.path, "--send=EVERY.BIN")
        self.assertEqual((status, err), (0, b""))
        self.assertEqual(by_send.wait_for_length(sent), f1_bytes)
        self.assertEqual(f1_bytes, sent)
        time.sleep(0.2)
        self.assertEqual(by_send.received(), sent)  # and nothing more

    def test_a_korvex_file_at_1200_with_its_answer_awaited(self):
        # 60 records: some 2700 bytes at 120 characters a second.
        self.settings(SLOW)
        data = hex_file(60)
        self.write("DESIGN.HEX", data)
        sent = data[:data.index(b"\x1a")]
        standin = self.standin()
        began = time.monotonic()
        status, out, err = self.send(standin.path, "--send", "DESIGN.HEX",
                                     "--expect=ALL RECORDS SOUND", "--timeout=60", timeout=120)
        self.assertEqual((status, err), (0, b""))
        self.assertGreater(time.monotonic() - began, 10)  # paced by the line
        self.assertTrue(out.startswith(b"KVR PROGRAMMER STAND-IN\r\n"), out)
        self.assertIn(b"\r\nLOADED 960 BYTES IN 61 RECORDS, ALL RECORDS SOUND", out)
        self.assertEqual(standin.received(), sent)

    def test_statuses(self):
        self.write("SMALL.HEX", hex_file(2))
        standin = self.standin("--pace", "none")
        port = standin.path
        missing = os.path.join(self.dir, "no-port")
        # arguments, port, status, the start of standard error
        cases = [
            (["--send=SMALL.HEX"], port, 0, b""),
            (["--send=SMALL.HEX", "--expect=ALL RECORDS SOUND"], port, 0, b""),
            (["--send=SMALL.HEX", "--expect=NEVER SAID", "--timeout=1"], port, 1,
             b"dorlink: expected 'NEVER SAID' from the programmer within 1 second after the "
             b"send; it did not come\n"),
            (["--send=NONE.HEX"], port, 2,
             b"dorlink: error 53: cannot open the file NONE.HEX: No such file or directory\n"),
            (["--send=."], port, 2, b"dorlink: error 53: . is a directory\n"),
            (["--send=SMALL.HEX"], missing, 1,
             b"dorlink: error 68: cannot open the serial port " + missing.encode()),
            (["--expect=X"], port, 2, b"dorlink: option '--expect' needs --send\nusage: "),
            (["--timeout=5"], port, 2, b"dorlink: option '--timeout' needs --send\nusage: "),
            (["--send=SMALL.HEX", "--timeout=0"], port, 2,
             b"dorlink: --timeout takes a whole number of seconds from 1 to 86400, not '0'\n"),
            (["--send="], port, 2, b"dorlink: option '--send' needs a value\nusage: "),
            (["--send=SMALL.HEX", "extra"], port, 2, b"dorlink: unexpected argument 'extra'\n"),
        ]
        for args, line, expected, start in cases:
            with self.subTest(args=args):
                status, out, err = self.send(line, *args)
                self.assertEqual(status, expected, err)
                self.assertTrue(err.startswith(start), err)
                if expected == 0:
                    self.assertEqual(err, b"")
        os.remove(os.path.join(self.dir, "DORCOMM.DAT"))
        status, out, err = self.send(port, "--send=SMALL.HEX")
        self.assertEqual(status, 2)
        self.assertTrue(err.startswith(b"dorlink: error 53: "), err)

    def test_the_line_given_back_as_found(self):
        self.write("SMALL.HEX", hex_file(2))
        standin = self.standin("--pace", "none", "--no-greeting")
        found = set_line(standin.path, termios.B2400, termios.ICANON | termios.ECHO)
        for args in (["--send=SMALL.HEX"], ["--send=SMALL.HEX", "--expect=NEVER", "--timeout=1"]):
            with self.subTest(args=args):
                self.send(standin.path, *args)
                self.assertEqual(line_state(standin.path), found)

    def test_the_log_holds_what_came_as_standard_output_does(self):
        self.write("SMALL.HEX", hex_file(2))
        standin = self.standin("--pace", "none")
        outputs = b""
        for _ in range(2):
            status, out, err = self.send(standin.path, "--send=SMALL.HEX", "--log=SESSION.LOG",
                                         "--expect=ALL RECORDS SOUND")
            self.assertEqual((status, err), (0, b""))
            self.assertIn(b"ALL RECORDS SOUND", out)
            outputs += out
        with open(os.path.join(self.dir, "SESSION.LOG"), "rb") as f:
            self.assertEqual(f.read(), outputs)
        status, _, err = self.send(standin.path, "--send=SMALL.HEX",
                                   "--log=" + os.path.join(self.dir, "no", "LOG"))
        self.assertEqual(status, 2)
        self.assertTrue(err.startswith(b"dorlink: cannot open the log "), err)

    def test_a_programmer_that_takes_nothing_more_gives_time_out(self):
        data = big_file(200000)
        self.write("BIG.BIN", data)
        standin = self.standin("--pace", "none", "--no-greeting")
        standin.pause()
        status, out, err = self.send(standin.path, "--send=BIG.BIN")
        standin.resume()
        self.assertEqual(status, 1)
        self.assertEqual(err, b"dorlink: error 24: TIME OUT: the serial line takes no more "
                              b"characters\n")
        received = self.settled(standin)
        self.assertGreater(len(received), 0)
        self.assertLess(len(received), len(data))
        self.assertEqual(received, data[:len(received)])  # nothing sent twice

    def settled(self, standin):
        """What the stand-in received, once it has stopped growing."""
        last = None
        while True:
            time.sleep(0.3)
            now = standin.received()
            if now == last:
                return now
            last = now

    def test_sigterm_in_the_middle_of_a_send(self):
        # The line found at 2400 bits per second and canonical; the stand-in
        # stops taking characters while dorlink has more of the file to send.
        data = big_file(200000)
        self.write("BIG.BIN", data)
        standin = self.standin("--pace", "none", "--no-greeting")
        found = set_line(standin.path, termios.B2400, termios.ICANON)
        standin.pause()
        process = self.start(standin.path, "--send=BIG.BIN")
        time.sleep(1)
        self.assertNotEqual(line_state(standin.path), found)
        process.send_signal(signal.SIGTERM)
        out, err = process.communicate(timeout=10)
        standin.resume()
        self.assertEqual((process.returncode, err), (-signal.SIGTERM, b""))
        self.assertEqual(line_state(standin.path), found)
        received = self.settled(standin)
        self.assertGreater(len(received), 0)
        self.assertLess(len(received), len(data))
        self.assertEqual(received, data[:len(received)])

    def test_no_terminal_at_all(self):
        data = hex_file(4)
        self.write("SMALL.HEX", data)
        standin = self.standin("--pace", "none")
        with open(os.devnull, "r+b") as null:
            status, _, _ = self.send(standin.path, "--send=SMALL.HEX",
                                     "--expect=ALL RECORDS SOUND", stdin=null, stdout=null,
                                     stderr=null, start_new_session=True)
        self.assertEqual(status, 0)
        # The file, then the pacing of the drain while the answer came.
        sent = data[:data.index(b"\x1a")]
        received = standin.received()
        self.assertEqual(received[:len(sent)], sent)
        self.assertIn(received[len(sent):], (b"", b"\x13\x11"))

    def test_the_progress_line_only_on_a_terminal(self):
        data = big_file(300000)
        self.write("BIG.BIN", data)
        standin = self.standin("--pace", "none", "--no-greeting")
        status, _, err = self.send(standin.path, "--send=BIG.BIN")
        self.assertEqual((status, err), (0, b""))

        master, slave = os.openpty()
        tty.setraw(slave)
        try:
            began = time.monotonic()
            status, _, _ = self.send(standin.path, "--send=BIG.BIN", stderr=slave)
            seconds = time.monotonic() - began
            os.close(slave)
            shown = b""
            while select.select([master], [], [], 0.5)[0]:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                shown += chunk
        finally:
            os.close(master)
        self.assertEqual(status, 0)
        first = b"\rdorlink: 0 of 300000 bytes sent, -- bytes/s, -- left"
        self.assertTrue(shown.startswith(first), shown[:200])
        self.assertNotIn(b"\n", shown)
        draws = shown.split(b"\r")[1:-2]
        self.assertLessEqual(len(draws), seconds * 10 + 2, shown)
        for draw in draws[1:]:
            self.assertRegex(draw.rstrip(b" "), rb"^dorlink: \d+ of 300000 bytes sent, "
                                                rb"(\d+ bytes/s, \d+:\d\d|-- bytes/s, --) left$")
        width = len(max(draws, key=len))
        self.assertTrue(shown.endswith(b"\r" + b" " * width + b"\r"), shown[-100:])


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
