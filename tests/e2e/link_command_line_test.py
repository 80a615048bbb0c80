"""The command line of dorlink and dorsetup: --help and --version answer
on standard output with status 0, any other argument gets a line naming
it and the usage on standard error with status 2, and all of it before anything is opened:
without a terminal, a DORCOMM.DAT or a serial port, and leaving the
working directory as it was."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()

# arguments, exit status, the stream that answers, a text it starts with
CASES = [
    (["--help"], 0, "stdout", "usage: {name} [--help | --version]\n"),
    (["--version"], 0, "stdout", "{name} (KVR toolset) 1.2\n"),
    (["--verbose"], 2, "stderr",
     "{name}: unknown option '--verbose'\nusage: {name} [--help | --version]\n"),
    (["-"], 2, "stderr",
     "{name}: unexpected argument '-'\nusage: {name} [--help | --version]\n"),
    (["--help", "extra"], 2, "stderr",
     "{name}: unexpected argument 'extra'\nusage: {name} [--help | --version]\n"),
    (["DORCOMM.DAT", "--help"], 2, "stderr",
     "{name}: unexpected argument 'DORCOMM.DAT'\nusage: {name} [--help | --version]\n"),
]

# dorlink's options of a run, refused before anything is opened; a log
# that is given is not created when the command line is refused.
DORLINK_CASES = [
    (["--log"], "dorlink: option '--log' needs a value\n"),
    (["--log="], "dorlink: option '--log' needs a value\n"),
    (["--log=session.log", "extra"], "dorlink: unexpected argument 'extra'\n"),
    (["--log", "session.log", "--help"], "dorlink: unexpected argument '--help'\n"),
    (["--logfile=session.log"], "dorlink: unknown option '--logfile=session.log'\n"),
]


class LinkCommandLine(unittest.TestCase):
    def test_answers_before_anything_is_opened(self):
        for program in (OPTIONS.dorlink, OPTIONS.dorsetup):
            name = os.path.basename(program)
            for args, status, stream, start in CASES:
                with self.subTest(program=name, args=args):
                    work = tempfile.mkdtemp(prefix="link-command-line-")
                    try:
                        result = subprocess.run(
                            [os.path.abspath(program)] + args, cwd=work, timeout=10,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True,
                            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                                 "TERM": "dumb",
                                 "DORLINK_PORT": os.path.join(work, "no-such-port")})
                        self.assertEqual(result.returncode, status, result.stderr)
                        answer = getattr(result, stream)
                        other = result.stderr if stream == "stdout" else result.stdout
                        self.assertTrue(answer.startswith(start.format(name=name)), answer)
                        self.assertEqual(other, "")
                        self.assertEqual(os.listdir(work), [])
                    finally:
                        shutil.rmtree(work, ignore_errors=True)

    def test_dorlink_options_refused(self):
        for args, line in DORLINK_CASES:
            with self.subTest(args=args):
                work = tempfile.mkdtemp(prefix="link-command-line-")
                try:
                    result = subprocess.run(
                        [os.path.abspath(OPTIONS.dorlink)] + args, cwd=work, timeout=10,
                        stdin=subprocess.DEVNULL, capture_output=True, text=True,
                        env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "dumb"})
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, "")
                    self.assertTrue(result.stderr.startswith(line + "usage: dorlink "),
                                    result.stderr)
                    self.assertEqual(os.listdir(work), [])
                finally:
                    shutil.rmtree(work, ignore_errors=True)
        # dorsetup has no log.
        result = subprocess.run([os.path.abspath(OPTIONS.dorsetup), "--log=x"], timeout=10,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertTrue(result.stderr.startswith("dorsetup: unknown option '--log=x'\n"))


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
