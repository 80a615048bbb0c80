"""korvex fed inputs far beyond its tables: a design that is one huge
line, a file of NUL bytes, a 100 MB design file, and console replies of
1 MB and of 64 MB. Each run ends normally (exit status 0, nothing on
standard error) with the summary line of the full counts, and the
program's memory stays small whatever the size of the input: its peak
resident size, sampled while it runs, exceeds that of a run with a small
design by no more than a few MB."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fault_support import peak_memory_kb  # noqa: E402
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
MB = 1 << 20
# korvex keeps fixed tables and reads in small blocks: nothing grows with
# the input. The bound leaves room for the sanitizer's own bookkeeping.
MEMORY_GROWTH_KB = 16 * 1024
NO_FUNCTION_TABLE = b'\n*** KEYWORD "FUNCTION TABLE" MISSING. ASSEMBLY TERMINATED\r\n\r\n'


def summary(lines, chars):
    return b"KVR DESIGN FILE READ - %5d LINES%6d CHARACTERS (MAXIMUM 9999)\r\n" % (lines, chars)


class KorvexHugeInputs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="fault-korvex-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def write(self, name, chunks):
        with open(os.path.join(self.dir, name), "wb") as f:
            for chunk in chunks:
                f.write(chunk)

    def run_korvex(self, dialogue):
        """Runs korvex with dialogue (bytes, or a list of chunks) on standard
        input; returns (status, stdout, stderr, peak resident kB)."""
        # Under AddressSanitizer freed memory waits in a quarantine of up to
        # 256 MB before it is used again; a small one keeps the resident
        # size what the program itself holds.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = ":".join(
            o for o in (env.get("ASAN_OPTIONS", ""), "quarantine_size_mb=1") if o)
        process = subprocess.Popen([os.path.abspath(OPTIONS.korvex)], cwd=self.dir, env=env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        chunks = [dialogue] if isinstance(dialogue, bytes) else dialogue

        def feed():
            try:
                for chunk in chunks:
                    process.stdin.write(chunk)
            except BrokenPipeError:
                pass
            finally:
                try:
                    process.stdin.close()
                except BrokenPipeError:
                    pass

        outputs = {}

        def collect(name, stream):
            outputs[name] = stream.read()

        peak = [0]
        running = threading.Event()
        running.set()

        def sample():
            while running.is_set():
                try:
                    peak[0] = max(peak[0], peak_memory_kb(process.pid))
                except OSError:
                    return
                time.sleep(0.002)

        sampler = threading.Thread(target=sample)
        sampler.start()
        threads = [threading.Thread(target=feed),
                   threading.Thread(target=collect, args=("out", process.stdout)),
                   threading.Thread(target=collect, args=("err", process.stderr))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(300)
        # The kernel's own account of the finished child gives its peak
        # resident size even when it ended before a sample was taken.
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        process.stdout.close()
        process.stderr.close()
        running.clear()
        sampler.join()
        return process.returncode, outputs["out"], outputs["err"], max(peak[0], usage.ru_maxrss)

    def small_run_peak(self):
        """The peak resident size of korvex with a small design."""
        work = self.dir
        self.dir = tempfile.mkdtemp(dir=work)
        try:
            with open(os.path.join(OPTIONS.examples, "decoder.kvr"), "rb") as f:
                self.write("SMALL.KVR", [f.read()])
            _, _, _, peak = self.run_korvex(b"SMALL.KVR\r\n\r\nE\r\nQ\r\nN\r\n")
        finally:
            shutil.rmtree(self.dir)
            self.dir = work
        return peak

    def assert_normal_end(self, status, out, err, peak):
        self.assertEqual(status, 0)
        self.assertEqual(err, b"")
        self.assertTrue(out.endswith(b"RESTART KORVEX (Y/N) ?: "), out[-200:])
        self.assertGreater(peak, 0)
        small = self.small_run_peak()
        self.assertLess(peak, small + MEMORY_GROWTH_KB,
                        "peak resident size %d kB, %d kB with a small design" % (peak, small))

    def test_huge_line_nul_bytes_and_empty_designs(self):
        cases = [
            # One line of 20 MB with its line end: columns 1 to 79 kept.
            ("one huge line", [b"A" * (20 * MB), b"\r\n"], summary(1, 80)),
            # Without a line end the last line is not stored.
            ("one huge line without line end", [b"A" * (20 * MB)], summary(0, 0)),
            ("20 MB of NUL bytes", [b"\0" * (20 * MB)], summary(0, 0)),
            ("NUL bytes between the characters of a line",
             [b"B\0" * 500000, b"\r\n"], summary(1, 80)),
        ]
        for what, chunks, expected in cases:
            with self.subTest(what):
                self.write("HUGE.KVR", chunks)
                status, out, err, peak = self.run_korvex(b"HUGE.KVR\r\n\r\nN\r\n")
                self.assert_normal_end(status, out, err, peak)
                self.assertIn(b"\r\n" + expected + NO_FUNCTION_TABLE, out)

    def test_hundred_megabyte_design_file(self):
        lines = 100 * MB // 1000
        self.write("BIG.KVR", (b"L" * 998 + b"\r\n" for _ in range(lines)))
        status, out, err, peak = self.run_korvex(b"BIG.KVR\r\n\r\nN\r\n")
        self.assert_normal_end(status, out, err, peak)
        # Every line gets its dot; the messages after every line past the
        # limits; the full counts in the summary; no assembly.
        self.assertEqual(out.split(b"READING INPUT FILE ")[1].count(b"."), lines)
        self.assertEqual(out.count(b"\r\nTOO MANY LINES IN INPUT FILE\r\n"), lines - 250)
        self.assertEqual(out.count(b"\r\nTOO MANY CHARACTERS IN INPUT FILE\r\n"),
                         lines - 9999 // 80)
        self.assertRegex(out, re.compile(
            rb"\r\nKVR DESIGN FILE READ - +%d LINES *%d CHARACTERS \(MAXIMUM 9999\)\r\n"
            rb"RESTART KORVEX" % (lines, lines * 80)))
        self.assertNotIn(b"ENTER OPERATION CODE", out)

    def test_replies_of_one_megabyte(self):
        with open(os.path.join(OPTIONS.examples, "decoder.kvr"), "rb") as f:
            self.write("decoder.kvr", [f.read()])
        dialogue = [
            b"X" * MB + b"\r\n",          # no such design file
            b"Y" + b"y" * MB + b"\r\n",   # restart
            b"decoder.kvr\r\n",
            b"O" * MB + b"\r\n",          # longer than any path: names no file
            b"Y\r\n",
            b"decoder.kvr\r\n",
            b"O" * 200 + b"\r\n",         # the output file: the whole name
            b"E" * MB + b"\r\n",          # echo into the output file
            b"C" * MB + b"\r\n",          # the catalog on the console
            b"Q\r\n",
            b"N" * MB + b"\r\n",
        ]
        status, out, err, peak = self.run_korvex(dialogue)
        self.assert_normal_end(status, out, err, peak)
        self.assertEqual(out.count(b"\nDISK I/O ERROR - MAYBE WRONG FILENAME ???\r\n"), 2)
        self.assertIn(b" C  CATALOG      - PRINTS THE KORVEX CATALOG OF OPERATIONS\r\n", out)
        self.assertEqual(sorted(os.listdir(self.dir)), ["O" * 200, "decoder.kvr"])
        with open(os.path.join(self.dir, "O" * 200), "rb") as f:
            listing = f.read()
        self.assertEqual(len(listing) % 128, 0)
        self.assertTrue(listing.startswith(b"\x0c\r\nKVR5P8"), listing[:40])

    def test_menu_reply_of_64_megabytes_keeps_memory_small(self):
        with open(os.path.join(OPTIONS.examples, "decoder.kvr"), "rb") as f:
            self.write("decoder.kvr", [f.read()])
        dialogue = [b"decoder.kvr\r\n\r\n"] + [b"C" * MB] * 64 + [b"\r\nQ\r\nN\r\n"]
        status, out, err, peak = self.run_korvex(dialogue)
        self.assert_normal_end(status, out, err, peak)
        self.assertEqual(out.count(b" C  CATALOG      - "), 1)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
