"""Shared pieces of the fault tests: the state of a terminal that a test
checks after a program was ended, the process of the program inside a
tmux pane, and a program run directly on a pseudo-terminal of 80 by 25
(faster than tmux, for tests that run a program many times).

    restored = TerminalState.of_pane(term)     # after the program ended
    self.assertEqual(restored, baseline)       # modes and tmux flags

    pid = program_pid(term)                    # the program in the pane
    os.kill(pid, signal.SIGTERM)

    with PtyProgram([dorsetup], cwd=dir) as program:
        program.wait_for_output(b"Baud rate")
        program.write(b"x\\r")
        program.signal(signal.SIGTERM)
        status = program.wait()                # -15 after SIGTERM
"""

import fcntl
import os
import platform
import select
import signal
import struct
import subprocess
import termios
import threading
import time

from terminal_harness import WAIT_SECONDS


def _tmux(term, *args):
    return term._tmux(*args)


class TerminalState:
    """What a program must put back on the way out: the terminal modes
    (stty -g of the pane's device) and the modes that tmux keeps for the
    pane: alternate screen, cursor shown, keypad modes."""

    FLAGS = ("alternate_on", "cursor_flag", "keypad_flag", "keypad_cursor_flag",
             "insert_flag", "origin_flag", "wrap_flag")

    def __init__(self, modes, flags):
        self.modes = modes
        self.flags = flags

    @classmethod
    def of_pane(cls, term):
        tty = _tmux(term, "display-message", "-p", "-t", "main", "#{pane_tty}").strip()
        modes = subprocess.run(["stty", "-g", "-F", tty], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, check=True).stdout.strip()
        fmt = " ".join("#{%s}" % f for f in cls.FLAGS)
        values = _tmux(term, "display-message", "-p", "-t", "main", fmt).split()
        return cls(modes, dict(zip(cls.FLAGS, values)))

    def __eq__(self, other):
        return self.modes == other.modes and self.flags == other.flags

    def __repr__(self):
        return "TerminalState(%s, %s)" % (self.modes, self.flags)


def baseline_state(cwd):
    """The state of a pane in which a program that touches nothing ran."""
    from terminal_harness import TerminalSession
    with TerminalSession(["true"], cwd=cwd) as term:
        term.wait_exit()
        return TerminalState.of_pane(term)


def program_pid(term, timeout=WAIT_SECONDS):
    """The process id of the program in the pane: the one child of the
    pane's shell."""
    shell = int(_tmux(term, "display-message", "-p", "-t", "main", "#{pane_pid}").strip())
    deadline = time.monotonic() + timeout
    while True:
        try:
            with open("/proc/%d/task/%d/children" % (shell, shell)) as f:
                children = [int(p) for p in f.read().split()]
        except OSError:
            children = []
        if children:
            return children[0]
        if time.monotonic() > deadline:
            raise TimeoutError("no program in the pane")
        time.sleep(0.01)


def cpu_seconds(pid):
    """User and system time that the process has used, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


# The system calls in which a program waits for input (read, poll, select,
# pselect6, ppoll), by machine, for when the kernel hides the name of the
# place where a process sleeps.
INPUT_WAIT_CALLS = {"x86_64": {0, 7, 23, 270, 271}, "aarch64": {63, 72, 73}}


def waits_for_input(pid):
    """Whether the process sleeps in the kernel waiting for input: a read,
    poll or select, as /proc names its place (or its system call)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        with open("/proc/%d/wchan" % pid) as f:
            place = f.read().strip()
        if state != "S":
            return False
        if place not in ("", "0"):
            return any(word in place for word in ("poll", "select", "read", "wait_woken"))
        with open("/proc/%d/syscall" % pid) as f:
            call = f.read().split()[0]
    except (OSError, IndexError):
        return False
    return call.isdigit() and int(call) in INPUT_WAIT_CALLS.get(platform.machine(), ())


def peak_memory_kb(pid):
    """The peak resident size of a running process (VmHWM), in kB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class PtyProgram:
    """A program on its own pseudo-terminal of rows by columns, with
    TERM=xterm, as the controlling terminal of a new session (with
    controlling=False the session has no controlling terminal, so that
    the terminal can go away without a SIGHUP). Everything it writes is
    collected by a reader thread, so it never blocks on a full
    terminal."""

    def __init__(self, argv, cwd, env=None, rows=25, columns=80, controlling=True):
        self.argv = list(argv)
        self.cwd = cwd
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/tmp"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TERM": "xterm",
        }
        self.env.update(env or {})
        self.rows = rows
        self.columns = columns
        self.controlling = controlling
        self.output = bytearray()
        self._lock = threading.Lock()
        self.process = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", self.rows, self.columns, 0, 0))
        self.modes_before = termios.tcgetattr(self.slave)
        slave = self.slave
        controlling = self.controlling

        def controlling_terminal():
            os.setsid()
            if controlling:
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            self.argv, cwd=self.cwd, env=self.env, stdin=self.slave,
            stdout=self.slave, stderr=subprocess.PIPE, preexec_fn=controlling_terminal)
        self._stop = threading.Event()
        self._reader = threading.Thread(target=self._read, args=(self.master,), daemon=True)
        self._reader.start()

    def _read(self, master):
        while not self._stop.is_set():
            try:
                ready, _, _ = select.select([master], [], [], 0.05)
                if not ready:
                    continue
                data = os.read(master, 65536)
            except OSError:
                return
            if not data:
                return
            with self._lock:
                self.output += data

    def output_bytes(self):
        with self._lock:
            return bytes(self.output)

    def wait_for_output(self, text, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        ended_at = None
        while text not in self.output_bytes():
            # What the program wrote last can still be on its way to the
            # reader when it has ended.
            if ended_at is None and self.process.poll() is not None:
                ended_at = time.monotonic()
            if ended_at is not None and time.monotonic() > ended_at + 1.0:
                raise AssertionError("program ended before %r appeared" % text)
            if time.monotonic() > deadline:
                raise TimeoutError("waited %.1f s for %r" % (timeout, text))
            time.sleep(0.002)

    def wait_for_input_wait(self, timeout=WAIT_SECONDS):
        """Returns once the program waits for input (waits_for_input):
        what it had to show is written and it stands at its keyboard."""
        deadline = time.monotonic() + timeout
        while not waits_for_input(self.process.pid):
            if self.process.poll() is not None:
                raise AssertionError("program ended instead of waiting for input")
            if time.monotonic() > deadline:
                raise TimeoutError("waited %.1f s for the program to wait for input" % timeout)
            time.sleep(0.002)

    def write(self, data):
        os.write(self.master, data)

    def signal(self, number):
        if self.process.poll() is None:
            os.kill(self.process.pid, number)

    def wait(self, timeout=WAIT_SECONDS):
        """The exit status as subprocess gives it (-N after signal N)."""
        return self.process.wait(timeout)

    def stderr_text(self):
        return self.process.stderr.read().decode(errors="replace")

    def modes_now(self):
        return termios.tcgetattr(self.slave)

    def hang_up(self):
        """The terminal goes away: its master side is closed."""
        self._stop.set()
        self._reader.join()
        os.close(self.master)
        self.master = None

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process is not None:
            self.process.stderr.close()
            self._stop.set()
            self._reader.join()
        for fd in (getattr(self, "master", None), getattr(self, "slave", None)):
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
        self.master = self.slave = None


def history_session_class():
    """A TerminalSession whose pane keeps the rows that scroll off its top
    (tmux history), so that everything a program showed can be read back
    with history_rows()."""
    from terminal_harness import TerminalSession

    class HistorySession(TerminalSession):
        def _tmux(self, *args):
            if args[:1] == ("-f",):
                with open(args[1], "a") as f:
                    f.write("set -g history-limit 1000000\n")
            return super()._tmux(*args)

        def history_rows(self):
            """Every row that scrolled off the top, then the screen."""
            out = super()._tmux("capture-pane", "-p", "-S", "-", "-E", "-", "-t", "main")
            return out.split("\n")

    return HistorySession
