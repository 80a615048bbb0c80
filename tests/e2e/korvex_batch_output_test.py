"""Where korvex's batch mode writes: a symbolic link stays and the file it
names gets the bytes (also when that file is not there yet), a pipe gets
the bytes written into it instead of being replaced, the file replaced
keeps its permission bits and a new one gets those the file-creation mask
leaves, and a standard output that cannot be written gives status 2 with
the host's reason."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
RECORDS = (b":1000000000000000000000000102040810204080F1\r\n"
           b":1000100000000000000000000000000000000000E0\r\n"
           b":00000001FF\r\n")


class BatchOutput(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="korvex-output-")
        shutil.copy(os.path.join(OPTIONS.examples, "decoder.kvr"), self.dir)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def korvex(self, *arguments, **options):
        return subprocess.run([os.path.abspath(OPTIONS.korvex), *arguments], cwd=self.dir,
                              capture_output=True, timeout=60, **options)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def test_a_link_stays_and_its_file_gets_the_bytes(self):
        for existing in (True, False):
            with self.subTest(existing=existing):
                if existing:
                    with open(self.path("real.hex"), "wb") as f:
                        f.write(b"OLD")
                os.symlink("real.hex", self.path("link.hex"))
                run = self.korvex("-o", "link.hex", "decoder.kvr")
                self.assertEqual((run.returncode, run.stderr), (0, b""))
                self.assertTrue(os.path.islink(self.path("link.hex")))
                self.assertEqual(self.read("real.hex"), RECORDS)
                os.remove(self.path("link.hex"))
                os.remove(self.path("real.hex"))

    def test_a_pipe_gets_the_bytes(self):
        os.mkfifo(self.path("pipe"))
        received = []
        reader = threading.Thread(target=lambda: received.append(self.read("pipe")))
        reader.start()
        run = self.korvex("-o", "pipe", "decoder.kvr")
        reader.join(30)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        self.assertEqual(received, [RECORDS])
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("pipe")).st_mode))

    def test_permission_bits(self):
        with open(self.path("old.hex"), "wb") as f:
            f.write(b"OLD")
        os.chmod(self.path("old.hex"), 0o640)
        self.assertEqual(self.korvex("-o", "old.hex", "decoder.kvr").returncode, 0)
        self.assertEqual(stat.S_IMODE(os.stat(self.path("old.hex")).st_mode), 0o640)
        self.assertEqual(self.read("old.hex"), RECORDS)
        run = self.korvex("-o", "new.hex", "decoder.kvr", preexec_fn=lambda: os.umask(0o027))
        self.assertEqual(run.returncode, 0)
        self.assertEqual(stat.S_IMODE(os.stat(self.path("new.hex")).st_mode), 0o640)
        self.assertEqual(sorted(os.listdir(self.dir)), ["decoder.kvr", "new.hex", "old.hex"])

    def test_standard_output_that_cannot_be_written(self):
        for arguments in (["decoder.kvr"], ["--help"], ["--version"]):
            with self.subTest(arguments=arguments):
                with open("/dev/full", "wb") as full:
                    run = subprocess.run([os.path.abspath(OPTIONS.korvex), *arguments],
                                         cwd=self.dir, stdout=full, stderr=subprocess.PIPE,
                                         timeout=60)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stderr,
                                 b"korvex: standard output: No space left on device\n")


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
