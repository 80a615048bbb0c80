"""Runs a full-screen program inside tmux on an 80 by 25 pseudo-terminal.

For end-to-end tests of dorlink and dorsetup: the program runs with
TERM=xterm in a private tmux server, keys are typed into it, and the
screen is read back through tmux's terminal emulator.

Usage:

    from terminal_harness import TerminalSession

    with TerminalSession(["/path/to/dorsetup"], cwd=workdir) as term:
        term.wait_for_text("Baud rate")          # bounded wait, default 30 s
        term.send_keys("x", "Enter")            # tmux key names or text
        term.send_text("y")                      # literal text
        term.send_keys("F1")                     # F1 .. F12, Enter, Escape,
                                                 # BSpace, Up, Down, C-c ...
        rows = term.screen()                     # 25 strings of 80 columns
        row, column = term.cursor()              # counted from 1
        styled = term.screen_with_attributes()   # capture-pane -e text
        status, stderr = term.wait_exit()        # exit status, standard error
        after = term.screen()                    # the screen after the end

TerminalSession(argv, cwd, env=None, rows=25, columns=80, term="xterm")
    argv: the program and its arguments (a relative program path is taken
    from the caller's directory); cwd: the program's working directory;
    env: extra environment variables (added to a small clean set: PATH,
    HOME, LANG=C.UTF-8, LC_ALL=C.UTF-8, TERM).

After the program ends the pane stays open: a marker text AFTER_EXIT_MARK
is written where the shell's prompt would appear, so tests can check that
the program left its screen and its cursor in place (see marker_position).

parse_program_args() reads the options that ctest gives every end-to-end
script (--korvex, --dorlink, --dorsetup, --tools, --examples) and returns
them with the rest of the command line for unittest.

Every wait is bounded and raises TimeoutError with the current screen in
its message. The tmux server is private (own socket) and is killed on
close() or at the end of the with block.
"""

import argparse
import os
import shlex
import shutil
import subprocess
import tempfile
import time

AFTER_EXIT_MARK = "@@PROMPT@@"


def parse_program_args(argv=None):
    """Returns (options, remaining argv) for the ctest options."""
    import sys
    parser = argparse.ArgumentParser(add_help=False)
    for name in ("korvex", "dorlink", "dorsetup", "tools", "examples"):
        parser.add_argument("--" + name)
    options, rest = parser.parse_known_args(sys.argv[1:] if argv is None else argv)
    return options, [sys.argv[0]] + rest
POLL_INTERVAL = 0.02
# How long a wait lasts by default: ample for a loaded machine running the
# sanitizer builds, where a program can take seconds to start.
WAIT_SECONDS = 30.0


class TerminalSession:
    def __init__(self, argv, cwd, env=None, rows=25, columns=80, term="xterm"):
        self.argv = list(argv)
        # A relative program path means the caller's directory, not cwd.
        if self.argv and "/" in self.argv[0]:
            self.argv[0] = os.path.abspath(self.argv[0])
        self.cwd = cwd
        self.rows = rows
        self.columns = columns
        self.term = term
        self.extra_env = dict(env or {})
        self._dir = tempfile.mkdtemp(prefix="termharness-")
        self._socket = os.path.join(self._dir, "tmux.sock")
        self._status_file = os.path.join(self._dir, "status")
        self._stderr_file = os.path.join(self._dir, "stderr")
        self._started = False

    # -- life cycle -------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        config = os.path.join(self._dir, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\n")
            f.write("set -g remain-on-exit on\n")
            f.write("set -g default-size %dx%d\n" % (self.columns, self.rows))
            f.write("set -g escape-time 0\n")
            f.write("set -g history-limit 0\n")
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/tmp"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TERM": self.term,
        }
        env.update(self.extra_env)
        program = " ".join(shlex.quote(a) for a in self.argv)
        assignments = " ".join(
            shlex.quote("%s=%s" % (k, v)) for k, v in sorted(env.items()))
        # The program runs under sh; its exit status and standard error go
        # to files, then the marker stands in for the shell's prompt.
        script = (
            "%s 2>%s; echo $? >%s.part && mv %s.part %s; printf %s; exec sleep 3600"
            % (program, shlex.quote(self._stderr_file),
               shlex.quote(self._status_file), shlex.quote(self._status_file),
               shlex.quote(self._status_file), shlex.quote(AFTER_EXIT_MARK)))
        command = "exec env -i %s sh -c %s" % (assignments, shlex.quote(script))
        self._tmux("-f", config, "new-session", "-d", "-s", "main",
                   "-x", str(self.columns), "-y", str(self.rows),
                   "-c", self.cwd, command)
        self._started = True

    def close(self):
        if self._started:
            subprocess.run(["tmux", "-S", self._socket, "kill-server"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self._started = False
        shutil.rmtree(self._dir, ignore_errors=True)

    # -- keys -------------------------------------------------------------

    def send_keys(self, *keys):
        """Sends tmux key names (Enter, F1, F10, Escape, BSpace, Up, C-c);
        a name tmux does not know is sent as its text."""
        for key in keys:
            self._tmux("send-keys", "-t", "main", key)

    def send_text(self, text):
        """Sends text literally, character by character."""
        self._tmux("send-keys", "-t", "main", "-l", text)

    # -- screen -----------------------------------------------------------

    def screen(self):
        """The rows of the pane as text, each padded to the full width."""
        out = self._tmux("capture-pane", "-p", "-t", "main")
        lines = out.split("\n")[: self.rows]
        lines += [""] * (self.rows - len(lines))
        return [line.ljust(self.columns) for line in lines]

    def screen_text(self):
        return "\n".join(line.rstrip() for line in self.screen())

    def screen_with_attributes(self):
        """The pane with its SGR escape sequences (capture-pane -e)."""
        return self._tmux("capture-pane", "-p", "-e", "-t", "main")

    def cursor(self):
        """The cursor position as (row, column), counted from 1."""
        out = self._tmux("display-message", "-p", "-t", "main",
                         "#{cursor_y} #{cursor_x}")
        y, x = out.split()
        return int(y) + 1, int(x) + 1

    def text_at(self, row, column, length):
        """length characters from row, column (from 1) of the screen."""
        line = self.screen()[row - 1]
        return line[column - 1: column - 1 + length]

    def marker_position(self):
        """Where AFTER_EXIT_MARK stands after the program ended, as
        (row, column) from 1, or None."""
        for number, line in enumerate(self.screen(), start=1):
            at = line.find(AFTER_EXIT_MARK)
            if at >= 0:
                return number, at + 1
        return None

    # -- waiting ----------------------------------------------------------

    def wait_until(self, predicate, timeout=WAIT_SECONDS, what="condition"):
        """Polls predicate(screen rows) until it holds; returns the rows."""
        deadline = time.monotonic() + timeout
        while True:
            rows = self.screen()
            if predicate(rows):
                return rows
            if time.monotonic() > deadline:
                raise TimeoutError("waited %.1f s for %s; screen:\n%s"
                                   % (timeout, what, "\n".join(rows)))
            time.sleep(POLL_INTERVAL)

    def wait_for_text(self, text, timeout=WAIT_SECONDS):
        """Waits until text appears anywhere on the screen."""
        return self.wait_until(lambda rows: any(text in r for r in rows),
                               timeout, repr(text))

    def wait_for_text_at(self, row, column, text, timeout=WAIT_SECONDS):
        """Waits until text stands at row, column (from 1)."""
        def found(rows):
            return rows[row - 1][column - 1: column - 1 + len(text)] == text
        return self.wait_until(found, timeout,
                               "%r at row %d column %d" % (text, row, column))

    def wait_for_text_in_row(self, row, text, timeout=WAIT_SECONDS):
        """Waits until text stands anywhere in row (from 1)."""
        return self.wait_until(lambda rows: text in rows[row - 1], timeout,
                               "%r in row %d" % (text, row))

    def wait_for_cursor(self, row, column, timeout=WAIT_SECONDS):
        """Waits until the cursor stands at row, column (from 1)."""
        deadline = time.monotonic() + timeout
        while self.cursor() != (row, column):
            if time.monotonic() > deadline:
                raise TimeoutError("waited %.1f s for the cursor at %d, %d; it is at %r"
                                   % (timeout, row, column, self.cursor()))
            time.sleep(POLL_INTERVAL)

    def wait_exit(self, timeout=WAIT_SECONDS):
        """Waits for the program to end; returns (status, stderr text).
        Also waits for the after-exit marker to be drawn."""
        deadline = time.monotonic() + timeout
        while not os.path.exists(self._status_file):
            if time.monotonic() > deadline:
                raise TimeoutError("program did not end within %.1f s; screen:\n%s"
                                   % (timeout, self.screen_text()))
            time.sleep(POLL_INTERVAL)
        with open(self._status_file) as f:
            status = int(f.read().strip())
        with open(self._stderr_file, errors="replace") as f:
            stderr = f.read()
        self.wait_for_text(AFTER_EXIT_MARK, max(1.0, deadline - time.monotonic()))
        return status, stderr

    def is_running(self):
        return not os.path.exists(self._status_file)

    # -- tmux -------------------------------------------------------------

    def _tmux(self, *args):
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        result = subprocess.run(["tmux", "-S", self._socket] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=env, text=True, errors="replace")
        if result.returncode != 0:
            raise RuntimeError("tmux %s failed: %s" % (" ".join(args), result.stderr))
        return result.stdout
