"""dorsetup on a real terminal, every way out: the fatal notice and the
missing-file message stay on the screen as they are, the cause is one
line on standard error, which starts a line of its own (as does the
shell's prompt after an ending signal: below the form, or on the last row
of a terminal of 25 rows), the terminal modes come back as they were, and
a terminal smaller than 80 by 25 is refused before anything is drawn."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'

# Runs dorsetup between two snapshots of the terminal modes and notes its
# process id; the exit status is passed on.
WRAPPER = ('stty -g >modes.before; '
           'sh -c \'echo $$ >program.pid; exec "$0"\' "$0"; s=$?; '
           'stty -g >modes.after; exit $s')

# The same, with dorsetup as a job of its own (a process group of its own
# in the foreground of the terminal, as a shell with job control starts
# it), so that it can be stopped.
JOB = ('import os, signal, sys\n'
       'pid = os.fork()\n'
       'if pid == 0:\n'
       '    os.setpgid(0, 0)\n'
       '    signal.signal(signal.SIGTTOU, signal.SIG_IGN)\n'
       '    os.tcsetpgrp(0, os.getpid())\n'
       '    signal.signal(signal.SIGTTOU, signal.SIG_DFL)\n'
       '    open("program.pid", "w").write(str(os.getpid()))\n'
       '    os.execv(sys.argv[1], sys.argv[1:])\n'
       'while True:\n'
       '    _, status = os.waitpid(pid, os.WUNTRACED)\n'
       '    if os.WIFEXITED(status):\n'
       '        sys.exit(os.WEXITSTATUS(status))\n'
       '    if os.WIFSIGNALED(status):\n'
       '        sys.exit(128 + os.WTERMSIG(status))\n')
JOB_WRAPPER = ('stty -g >modes.before; "$0" -c "$1" "$2"; s=$?; '
               'stty -g >modes.after; exit $s')


class DorsetupExit(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dorsetup-")
        self.path = os.path.join(self.dir, "DORCOMM.DAT")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def write_settings(self, data):
        with open(self.path, "wb") as f:
            f.write(data)

    def session(self, **kwargs):
        program = os.path.abspath(OPTIONS.dorsetup)
        return TerminalSession(["sh", "-c", WRAPPER, program], cwd=self.dir, **kwargs)

    def step_the_rate(self, term):
        """The stored 9600 shown, then one key: 75."""
        term.wait_for_text_at(7, 32, " 9600  ")
        term.send_text("x")
        term.wait_for_text_at(7, 32, " 75  ")

    def assert_modes_restored(self):
        with open(os.path.join(self.dir, "modes.before")) as f:
            before = f.read()
        with open(os.path.join(self.dir, "modes.after")) as f:
            after = f.read()
        self.assertTrue(before.strip())
        self.assertEqual(before, after)

    def test_stored_rate_outside_the_list_leaves_the_notice(self):
        stored = b'19200,"None",8,1\r\n\x1a'
        self.write_settings(stored)
        # The row under the notice holds the frame: the prompt goes below
        # the form, or onto the last row when there is none below.
        for rows, prompt in ((25, (25, 1)), (30, (26, 1))):
            with self.subTest(rows=rows), self.session(rows=rows) as term:
                status, stderr = term.wait_exit()
                self.assertEqual(status, 1)
                self.assertEqual(stderr, "dorsetup: error 4: the stored line speed 19200 in "
                                         "DORCOMM.DAT is not one of the ten rates\n")
                notice = "<<Sorry, NON-RECOVERABLE ERROR  4>>"
                self.assertEqual(term.text_at(14, 1, len(notice)), notice)
                self.assertEqual(term.text_at(7, 15, 23), "Baud rate ..... : 19200")
                self.assertEqual(term.marker_position(), prompt)
                self.assert_modes_restored()
        with open(self.path, "rb") as f:
            self.assertEqual(f.read(), stored)

    def test_short_file_is_error_62(self):
        self.write_settings(b"9600,None,8\r\n")
        with self.session() as term:
            status, stderr = term.wait_exit()
            self.assertEqual(status, 1)
            self.assertEqual(stderr, "dorsetup: error 62: DORCOMM.DAT holds fewer "
                                     "than four values\n")
            self.assertEqual(term.text_at(14, 1, 36), "<<Sorry, NON-RECOVERABLE ERROR  62>>")

    def test_missing_file_message(self):
        with self.session() as term:
            status, stderr = term.wait_exit()
            self.assertEqual(status, 1)
            # From the build tree the default file is the source tree's.
            self.assertEqual(stderr, "dorsetup: error 53: can't find DORCOMM.DAT in the current "
                                     "directory; copy the default one from link/DORCOMM.DAT in "
                                     "the source tree\n")
            message = "Can't find 'DORCOMM.DAT' on default drive..."
            self.assertEqual(term.text_at(1, 1, len(message)), message)
            self.assertEqual(term.marker_position(), (2, 1))
            self.assert_modes_restored()
        self.assertFalse(os.path.exists(self.path))

    def test_write_protected_file_is_error_70_and_kept(self):
        self.write_settings(DEFAULT)
        os.chmod(self.path, 0o444)
        with self.session() as term:
            self.step_the_rate(term)
            term.send_keys("Enter", "Enter", "Enter", "Enter")
            term.wait_for_text("New values ok (y/n) ? ")
            term.send_text("y")
            term.send_keys("Enter")
            term.wait_for_text("Make these changes permanent (y/n) ? ")
            term.send_text("y")
            term.send_keys("Enter")
            status, stderr = term.wait_exit()
            self.assertEqual(status, 1)
            self.assertTrue(stderr.startswith("dorsetup: error 70: "), stderr)
            notice = "<<Sorry, NON-RECOVERABLE ERROR  70>>"
            self.assertEqual(term.text_at(17, 1, len(notice)), notice)
            self.assertEqual(term.marker_position(), (25, 1))
            self.assert_modes_restored()
        with open(self.path, "rb") as f:
            self.assertEqual(f.read(), DEFAULT)

    def test_signals_restore_the_terminal_and_keep_the_screen(self):
        # SIGINT and SIGQUIT are what Ctrl-C and Ctrl-\ send.
        for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT):
            with self.subTest(signal=signum.name):
                self.write_settings(DEFAULT)
                with self.session() as term:
                    self.step_the_rate(term)
                    with open(os.path.join(self.dir, "program.pid")) as f:
                        os.kill(int(f.read()), signum)
                    status, _ = term.wait_exit()
                    self.assertEqual(status, 128 + signum)
                    self.assertEqual(term.text_at(7, 15, 21), "Baud rate ..... : 75 ")
                    self.assertEqual(term.text_at(22, 12, 3), "╚══")
                    self.assertEqual(term.marker_position(), (25, 1))
                    self.assert_modes_restored()

    def test_stopped_and_continued(self):
        # Ctrl-Z: while the program is stopped the shell has its terminal
        # modes and a line of its own under the form, not the alternate
        # screen; once continued the form is drawn whole again and the
        # dialogue goes on.
        self.write_settings(DEFAULT)
        program = os.path.abspath(OPTIONS.dorsetup)
        with TerminalSession(["sh", "-c", JOB_WRAPPER, sys.executable, JOB, program],
                             cwd=self.dir) as term:
            self.step_the_rate(term)
            form = term.screen()
            with open(os.path.join(self.dir, "program.pid")) as f:
                pid = int(f.read())
            os.kill(pid, signal.SIGTSTP)

            def state():
                with open("/proc/%d/stat" % pid) as f:
                    return f.read().rsplit(")", 1)[1].split()[0]
            deadline = time.monotonic() + 10
            while state() != "T":
                self.assertLess(time.monotonic(), deadline, "dorsetup did not stop")
                time.sleep(0.02)
            pane = term._tmux("display-message", "-p", "-t", "main",
                              "#{pane_tty} #{alternate_on}").split()
            self.assertEqual(pane[1], "0")
            modes = subprocess.run(["stty", "-g", "-F", pane[0]], stdout=subprocess.PIPE,
                                   text=True, check=True).stdout
            with open(os.path.join(self.dir, "modes.before")) as f:
                self.assertEqual(modes, f.read())
            term.wait_for_cursor(25, 1)
            self.assertEqual(term.screen()[:22], form[:22])

            os.kill(pid, signal.SIGCONT)
            term.wait_until(lambda rows: rows == form, what="the form drawn again")
            term.send_text("x")
            term.wait_for_text_at(7, 32, " 110  ")
            term.send_keys("Enter", "Enter", "Enter", "Enter")
            term.wait_for_text("New values ok (y/n) ? ")
            term.send_text("y")
            term.send_keys("Enter")
            term.wait_for_text("Make these changes permanent (y/n) ? ")
            term.send_text("n")
            term.send_keys("Enter")
            self.assertEqual(term.wait_exit(), (0, ""))
            self.assert_modes_restored()

    def test_small_terminal_is_refused(self):
        self.write_settings(DEFAULT)
        for rows, columns in ((24, 80), (25, 79)):
            with self.subTest(size=(rows, columns)):
                with self.session(rows=rows, columns=columns) as term:
                    status, stderr = term.wait_exit()
                    self.assertEqual(status, 1)
                    self.assertEqual(
                        stderr, "dorsetup: the terminal has %d rows and %d columns; "
                                "at least 25 rows and 80 columns are needed\n"
                                % (rows, columns))
                    self.assertNotIn("SETUP", term.screen_text())
                    self.assert_modes_restored()

    def test_terminal_types(self):
        # A terminal that cannot move its cursor is refused before anything
        # is drawn; one whose sequences carry delays gets them without the
        # delay marks.
        self.write_settings(DEFAULT)
        with self.subTest(term="dumb"), self.session(term="dumb") as term:
            status, stderr = term.wait_exit()
            self.assertEqual(status, 1)
            self.assertEqual(stderr, "dorsetup: the terminal type in TERM cannot move "
                                     "the cursor\n")
            self.assertNotIn("SETUP", term.screen_text())
            self.assert_modes_restored()
        with self.subTest(term="vt100"), self.session(term="vt100") as term:
            term.wait_for_text_at(7, 32, " 9600  ")
            self.assertNotIn("$<", term.screen_text())
            term.send_keys("Enter", "Enter", "Enter", "Enter")
            term.wait_for_text("New values ok (y/n) ? ")
            self.assertNotIn("$<", term.screen_text())


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
