"""The serial port as dorlink holds it, on a pseudo-terminal: one program
at a time (dorlink and picocom refuse each other, a second dorlink is
refused, and the holder goes on without losing a byte), the line given
back as it was found on every way out, and the session log (--log)."""

import fcntl
import os
import random
import re
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fault_support import program_pid  # noqa: E402
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'
PICOCOM = shutil.which("picocom")
TIOCGEXCL = 0x80045440
XON_XOFF = bytes([0x11, 0x13])
# Every byte value, several times over in a shuffled order, then a mark
# that ends it on the screen.
FLOOD_END = b"\r\nFLOOD-END"


def flood(seed):
    data = bytearray(range(256)) * 64
    random.Random(seed).shuffle(data)
    return bytes(data) + FLOOD_END


class Line:
    """A pseudo-terminal: the far end (the master) for the test, and the
    slave kept open by the test, as the line's settings live there."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.path = os.ttyname(self.slave)

    def close(self):
        os.close(self.master)
        os.close(self.slave)

    def settings(self):
        return termios.tcgetattr(self.slave)

    def feed(self, data):
        """Writes data from a thread, in small pieces; returns the thread."""
        def write():
            for at in range(0, len(data), 512):
                os.write(self.master, data[at:at + 512])
        thread = threading.Thread(target=write, daemon=True)
        thread.start()
        return thread

    def read_until(self, end, timeout=30.0):
        got = b""
        while not got.endswith(end):
            readable, _, _ = select.select([self.master], [], [], timeout)
            if not readable:
                raise TimeoutError("read %r, waiting for %r" % (got, end))
            got += os.read(self.master, 1024)
        return got

    def held(self):
        """Whether the device is in exclusive mode, and whether its lock
        is taken."""
        exclusive = struct.unpack("i", fcntl.ioctl(self.slave, TIOCGEXCL, b"\0" * 4))[0]
        # The test's own open of the device, from before the hold: a new
        # one would be refused to all but the super-user.
        try:
            fcntl.flock(self.slave, fcntl.LOCK_EX | fcntl.LOCK_NB)
            fcntl.flock(self.slave, fcntl.LOCK_UN)
            locked = False
        except BlockingIOError:
            locked = True
        return bool(exclusive), locked


def read_file(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


class Holder:
    """A program in a terminal that holds the line and logs to self.log
    what it receives."""

    def pid(self):
        return program_pid(self.term)

    def received(self):
        return read_file(self.log)

    def type(self, text):
        self.term.send_text(text)


class Dorlink(Holder):
    """dorlink in the terminal mode, with a log of what it receives."""
    name = "dorlink"

    def __init__(self, work, line, *options):
        self.log = os.path.join(work, "holder.log")
        self.term = TerminalSession([os.path.abspath(OPTIONS.dorlink), "--log=" + self.log]
                                    + list(options), cwd=work,
                                    env={"DORLINK_PORT": line.path})

    def start(self):
        self.term.start()
        self.term.wait_for_text("with Programmer :? ")
        self.term.send_keys("Enter")
        self.term.wait_for_text("Proceed...")
        return self

    def stop(self):
        self.term.send_keys("F10")
        status, stderr = self.term.wait_exit()
        self.term.close()
        return status, stderr


class Picocom(Holder):
    """picocom on the line, with its own log of what it receives."""
    name = "picocom"

    def __init__(self, work, line):
        self.log = os.path.join(work, "picocom.log")
        self.term = TerminalSession([PICOCOM, "-b", "9600", "--noreset", "-q",
                                     "--logfile", self.log, line.path], cwd=work)

    def start(self):
        self.term.start()
        # Ready once it holds the lock.
        self.term.wait_until(lambda rows: self.line_locked(), what="picocom's lock")
        return self

    def line_locked(self):
        with open("/proc/locks") as f:
            return any(" %d " % self.pid() in line for line in f)

    def stop(self):
        self.term.close()
        return None


def dorlink_comes(work, line):
    """dorlink in the terminal mode tries the line: (status, stderr, screen)."""
    with TerminalSession([os.path.abspath(OPTIONS.dorlink)], cwd=work,
                         env={"DORLINK_PORT": line.path}) as term:
        term.wait_for_text("with Programmer :? ")
        term.send_keys("Enter")
        status, stderr = term.wait_exit()
        return status, stderr, term.screen_text()


def picocom_comes(work, line):
    import subprocess
    result = subprocess.run([PICOCOM, "-b", "9600", "-q", line.path], cwd=work, timeout=30,
                            stdin=subprocess.DEVNULL, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr, ""


def dorlink_refused(test, line, holder, status, stderr, screen):
    test.assertEqual(status, 1)
    test.assertEqual(stderr, "dorlink: error 68: the serial port %s is in use by process %d (%s)\n"
                     % (line.path, holder.pid(), holder.name))
    test.assertIn("<<Sorry, NON-RECOVERABLE ERROR  68>>", screen)


def picocom_refused(test, line, holder, status, output, screen):
    test.assertNotEqual(status, 0)
    # The super-user's open passes the exclusive mode; the lock refuses it.
    test.assertRegex(output, "FATAL: cannot (lock|open) %s" % re.escape(line.path))


# holder, newcomer, how the newcomer is refused. dorlink --send joins the
# holders and the newcomers as a program of its own kind.
LOCK_CASES = [
    (Dorlink, dorlink_comes, dorlink_refused),
    (Dorlink, picocom_comes, picocom_refused),
    (Picocom, dorlink_comes, dorlink_refused),
]


class DorlinkPort(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="dorlink-port-")
        with open(os.path.join(self.work, "DORCOMM.DAT"), "wb") as f:
            f.write(DEFAULT)
        self.line = Line()

    def tearDown(self):
        self.line.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def test_one_program_at_a_time(self):
        for make_holder, comes, refused in LOCK_CASES:
            newcomer = comes.__name__.split("_")[0]
            with self.subTest(holder=make_holder.name, newcomer=newcomer):
                if PICOCOM is None and (make_holder is Picocom or comes is picocom_comes):
                    self.skipTest("picocom is not installed")
                holder = make_holder(self.work, self.line).start()
                try:
                    settings = self.line.settings()
                    data = flood(len(newcomer))
                    feeding = self.line.feed(data)
                    status, stderr, screen = comes(self.work, self.line)
                    refused(self, self.line, holder, status, stderr, screen)
                    self.assertEqual(self.line.settings(), settings,
                                     "the newcomer changed the line")
                    feeding.join(timeout=30)
                    # What the far end sent reached the holder whole; what
                    # the holder sends still goes out.
                    self.assertEqual(self.wait_for_log(holder, len(data)), data)
                    holder.type("after")
                    self.assertEqual(self.line.read_until(b"after").translate(None, XON_XOFF),
                                     b"after")
                finally:
                    ended = holder.stop()
                # dorlink, the holder, ends as usual (picocom is only closed).
                self.assertIn(ended, ((0, ""), None))
                for name in ("holder.log", "picocom.log"):
                    path = os.path.join(self.work, name)
                    if os.path.exists(path):
                        os.unlink(path)

    def wait_for_log(self, holder, length):
        import time
        deadline = time.monotonic() + 30
        while len(holder.received()) < length and time.monotonic() < deadline:
            time.sleep(0.02)
        return holder.received()

    # -- the line given back ------------------------------------------------

    def set_line_unlike_dorlink(self):
        """1200 bits per second, canonical, with echo and the input and
        output processing of a cooked line: what a pseudo-terminal keeps
        and dorlink's raw 9600 is not."""
        iflag, oflag, cflag, lflag, _, _, cc = self.line.settings()
        iflag |= termios.ICRNL | termios.IXON | termios.IXANY
        oflag |= termios.OPOST | termios.ONLCR
        cflag |= termios.HUPCL
        lflag |= termios.ICANON | termios.ECHO | termios.ECHOE | termios.ISIG | termios.IEXTEN
        cc[termios.VMIN] = 1
        termios.tcsetattr(self.line.slave, termios.TCSANOW,
                          [iflag, oflag, cflag, lflag, termios.B1200, termios.B1200, cc])
        return self.line.settings()

    def test_line_given_back_on_every_way_out(self):
        def f10(term):
            term.send_keys("F10")

        def fatal(term):
            # Reading the transfer file fails in the middle of the session.
            term.send_keys("F1")

        def sigterm(term):
            os.kill(program_pid(term), signal.SIGTERM)

        def sighup(term):
            os.kill(program_pid(term), signal.SIGHUP)

        ways = [  # name, transfer file, the way out, exit status
            ("F10", "", f10, 0),
            ("fatal error", "/proc/self/mem", fatal, 1),
            ("SIGTERM", "", sigterm, 128 + signal.SIGTERM),
            ("SIGHUP", "", sighup, 128 + signal.SIGHUP),
        ]
        for name, transfer, way_out, expected in ways:
            with self.subTest(way=name):
                before = self.set_line_unlike_dorlink()
                with TerminalSession([os.path.abspath(OPTIONS.dorlink)], cwd=self.work,
                                     env={"DORLINK_PORT": self.line.path}) as term:
                    term.wait_for_text("with Programmer :? ")
                    term.send_text(transfer)
                    term.send_keys("Enter")
                    term.wait_for_text("Proceed...")
                    self.assertNotEqual(self.line.settings(), before)
                    self.assertEqual(self.line.held(), (True, True))
                    way_out(term)
                    status, stderr = term.wait_exit()
                    self.assertEqual(status, expected, stderr)
                self.assertEqual(self.line.settings(), before)
                self.assertEqual(self.line.held(), (False, False))

    # -- the log ---------------------------------------------------------------

    def log_run(self, log, data):
        """One session with the log that receives data; (status, stderr)."""
        with TerminalSession([os.path.abspath(OPTIONS.dorlink), "--log=" + log],
                             cwd=self.work, env={"DORLINK_PORT": self.line.path}) as term:
            term.wait_for_text("with Programmer :? ")
            term.send_keys("Enter")
            term.wait_for_text("Proceed...")
            self.line.feed(data).join(timeout=30)
            term.wait_for_text(FLOOD_END.decode()[2:])
            term.send_keys("F10")
            return term.wait_exit()

    def test_log_keeps_every_byte_and_runs_add_up(self):
        log = os.path.join(self.work, "session.log")
        first, second = flood(1), flood(2)
        self.assertEqual(self.log_run(log, first), (0, ""))
        self.assertEqual(read_file(log), first)
        self.assertEqual(self.log_run(log, second), (0, ""))
        self.assertEqual(read_file(log), first + second)

    def test_log_that_cannot_be_opened_is_refused_before_the_port(self):
        log = os.path.join(self.work, "no-such-directory", "session.log")
        settings = self.line.settings()
        with TerminalSession([os.path.abspath(OPTIONS.dorlink), "--log=" + log],
                             cwd=self.work, env={"DORLINK_PORT": self.line.path}) as term:
            status, stderr = term.wait_exit()
            self.assertEqual((status, stderr), (2, "dorlink: cannot open the log %s: No such "
                                                   "file or directory\n" % log))
            self.assertNotIn("DORVAN", term.screen_text())
        self.assertEqual(self.line.settings(), settings)
        self.assertFalse(os.path.exists(os.path.dirname(log)))

    def test_log_write_that_fails_is_said_at_the_end(self):
        # The session goes on to the end of the flood and F10.
        self.assertEqual(self.log_run("/dev/full", flood(3)),
                         (1, "dorlink: the log /dev/full could not be written: No space left "
                             "on device\n"))


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
