#!/usr/bin/env python3
"""The Debian package: built with cpack from the build tree, unpacked with
dpkg -x into a scratch root, and the programs run from there.

The build tree is the parent of the directory that holds korvex; when it
has no CPack configuration, a fresh tree is configured and built in a
temporary directory.
"""

import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import WAIT_SECONDS, TerminalSession  # noqa: E402

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
SHARE = pathlib.PurePosixPath("usr/share/kvr-toolset")
PROGRAMS = ("korvex", "dorlink", "dorsetup")
DEFAULT_SETTINGS = b'9600,"None",8,1\r\n\x1a'
# The error numbers of the link programs; both manual pages list them all.
ERROR_NUMBERS = (4, 24, 53, 57, 61, 62, 64, 67, 68, 69, 70, 71, 72)

ARGS = None


def cmake_tool(build_dir, name):
    """cpack from the same CMake that configured build_dir, else from PATH."""
    cache = build_dir / "CMakeCache.txt"
    if cache.exists():
        m = re.search(r"^CMAKE_COMMAND:INTERNAL=(.*)$", cache.read_text(), re.M)
        if m:
            candidate = pathlib.Path(m.group(1)).with_name(name)
            if candidate.exists():
                return str(candidate)
    found = shutil.which(name)
    if not found:
        raise unittest.SkipTest(f"{name} not found")
    return found


def find_build_dir(scratch):
    build_dir = pathlib.Path(ARGS.korvex).resolve().parent.parent
    if (build_dir / "CPackConfig.cmake").exists():
        return build_dir
    fresh = scratch / "build"
    subprocess.run(["cmake", "-S", str(SOURCE_DIR), "-B", str(fresh),
                    "-DKORVEX_TESTS=OFF", "-DKORVEX_BENCHMARKS=OFF",
                    "-DCMAKE_BUILD_TYPE=Release"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(fresh), "-j", str(os.cpu_count() or 2)],
                   check=True, stdout=subprocess.DEVNULL)
    return fresh


def intel_hex_records(data):
    """The lines of an Intel HEX file up to its end record, each checked."""
    records = []
    for line in data.split(b"\r\n"):
        if not line.startswith(b":"):
            continue
        raw = bytes.fromhex(line[1:].decode("ascii"))
        if len(raw) != raw[0] + 5:
            raise AssertionError(f"record of wrong length: {line!r}")
        if sum(raw) % 256 != 0:
            raise AssertionError(f"bad check sum: {line!r}")
        records.append(raw)
        if raw[3] == 1:
            break
    return records


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch_dir = tempfile.TemporaryDirectory(prefix="kvr-package-")
        cls.scratch = pathlib.Path(cls.scratch_dir.name)
        build_dir = find_build_dir(cls.scratch)
        cls.build_dir = build_dir
        out = cls.scratch / "package"
        subprocess.run([cmake_tool(build_dir, "cpack"), "-G", "DEB", "-B", str(out),
                        "--config", str(build_dir / "CPackConfig.cmake")],
                       check=True, stdout=subprocess.DEVNULL, cwd=build_dir)
        debs = sorted(out.glob("*.deb"))
        if len(debs) != 1:
            raise AssertionError(f"expected one .deb, found {debs}")
        cls.deb = debs[0]
        cls.root = cls.scratch / "root"
        subprocess.run(["dpkg", "-x", str(cls.deb), str(cls.root)], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.scratch_dir.cleanup()

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", str(self.deb), name], check=True,
                              capture_output=True, text=True).stdout.strip()

    def workdir(self, name):
        d = self.scratch / "work" / name
        d.mkdir(parents=True)
        return d

    def bin(self, program):
        return str(self.root / "usr/bin" / program)

    # The package's control data and contents.

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "kvr-toolset")
        self.assertEqual(self.field("Version"), "1.2")
        depends = self.field("Depends")
        for runtime in ("libc6", "libstdc++6", "libncursesw6", "libtinfo6"):
            with self.subTest(runtime=runtime):
                self.assertRegex(depends, rf"(^|[ ,]){re.escape(runtime)}( |,|$)")

    def test_installed_files(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                path = self.root / "usr/bin" / program
                self.assertTrue(os.access(path, os.X_OK), path)
                page = self.root / "usr/share/man/man1" / f"{program}.1"
                self.assertEqual(page.read_bytes(),
                                 (SOURCE_DIR / "doc" / f"{program}.1").read_bytes())
        self.assertEqual((self.root / SHARE / "DORCOMM.DAT").read_bytes(), DEFAULT_SETTINGS)
        source_examples = sorted(p.name for p in pathlib.Path(ARGS.examples).iterdir()
                                 if p.is_file() and not p.name.startswith("."))
        self.assertTrue(source_examples, "no example designs")
        for name in source_examples:
            with self.subTest(example=name):
                self.assertEqual((self.root / SHARE / "examples" / name).read_bytes(),
                                 (pathlib.Path(ARGS.examples) / name).read_bytes())

    def test_nothing_from_the_build_machine(self):
        listing = subprocess.run(["dpkg-deb", "-c", str(self.deb)], check=True,
                                 capture_output=True, text=True).stdout
        for line in listing.splitlines():
            path = line.split()[-1]
            with self.subTest(path=path):
                self.assertTrue(path.startswith("./usr/"), path)
                self.assertNotIn("/build", path)

    def test_cmake_install_puts_the_same_files_under_a_prefix(self):
        prefix = self.scratch / "prefix"
        subprocess.run([cmake_tool(self.build_dir, "cmake"), "--install", str(self.build_dir),
                        "--prefix", str(prefix)], check=True, stdout=subprocess.DEVNULL)

        def files(top):
            return sorted(str(p.relative_to(top)) for p in top.rglob("*") if p.is_file())

        self.assertEqual(files(prefix), files(self.root / "usr"))
        for program in PROGRAMS:
            with self.subTest(program=program):
                self.assertTrue(os.access(prefix / "bin" / program, os.X_OK))

    # The programs run from the scratch root.

    def test_korvex_version_and_help(self):
        version = subprocess.run([self.bin("korvex"), "--version"], capture_output=True,
                                 timeout=10)
        self.assertEqual(version.returncode, 0)
        self.assertIn(b"1.2", version.stdout)
        self.assertEqual(version.stderr, b"")
        wrong = subprocess.run([self.bin("korvex"), "--no-such-option"],
                               capture_output=True, timeout=10)
        self.assertEqual(wrong.returncode, 2)
        self.assertEqual(wrong.stdout, b"")
        self.assertIn(b"korvex", wrong.stderr)

    def assemble(self, example, work, operations="I"):
        """Runs korvex on a copy of example in work with the output file
        OUT.HEX and the given menu codes; returns (console, OUT.HEX)."""
        shutil.copy(example, work)
        dialogue = f"{example.name}\r\nOUT.HEX\r\n"
        dialogue += "".join(code + "\r\n" for code in operations) + "Q\r\nN\r\n"
        run = subprocess.run([self.bin("korvex")], input=dialogue.encode(), cwd=work,
                             capture_output=True, timeout=30)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout, (work / "OUT.HEX").read_bytes()

    def test_korvex_assembles_every_shipped_example(self):
        examples = sorted((self.root / SHARE / "examples").iterdir())
        self.assertTrue(examples, "no example designs in the package")
        for example in examples:
            with self.subTest(example=example.name):
                console, data = self.assemble(example, self.workdir("korvex-" + example.name))
                self.assertIn(b"KVR DESIGN FILE READ - ", console)
                self.assertIn(b"RESTART KORVEX (Y/N) ?: ", console)
                self.assertEqual(len(data) % 128, 0)
                self.assertTrue(data.startswith(b"\x0c\r\n:10000000"), data[:20])
                records = intel_hex_records(data)
                self.assertEqual(records[-1], bytes.fromhex("00000001FF"))
                self.assertIn(len(records) - 1, (2, 16, 32, 64, 128, 256))
                text_end = data.index(b":00000001FF\r\n") + 13
                # Q's page-eject line, then the closing fill.
                self.assertEqual(data[text_end:text_end + 3], b"\x0c\r\n")
                self.assertEqual(data[text_end + 3:], b"\x1a" + bytes(len(data) - text_end - 4))

    def test_design_to_programmer(self):
        """The worked example with the shipped pieces only: an example
        design assembled into Intel HEX, sent by dorlink with F1 to the
        programmer stand-in, which receives the file up to its closing
        fill and finds every record sound."""
        work = self.workdir("transfer")
        examples = sorted((self.root / SHARE / "examples").iterdir())
        self.assertTrue(examples, "no example designs in the package")
        _, data = self.assemble(examples[0], work)
        shutil.copy(self.root / SHARE / "DORCOMM.DAT", work)
        received = work / "received.bin"
        standin = subprocess.Popen(
            [sys.executable, str(self.root / SHARE / "tools/programmer-standin"),
             "--record", str(received), "--pace", "none"],
            stdout=subprocess.PIPE, text=True)
        try:
            port = standin.stdout.readline().strip()
            self.assertTrue(port.startswith("/dev/"), port)
            with TerminalSession([self.bin("dorlink")], cwd=str(work),
                                 env={"DORLINK_PORT": port}) as term:
                term.wait_for_text("with Programmer :")
                term.send_text("OUT.HEX")
                term.send_keys("Enter")
                term.wait_for_text("KVR PROGRAMMER STAND-IN")
                term.send_keys("F1")
                term.wait_for_text("ALL RECORDS SOUND")
                # Its report answers the end record: the page-eject line
                # after it can still be on its way into the record.
                sent = data[:data.index(b"\x1a")]
                deadline = time.monotonic() + WAIT_SECONDS
                while (not received.exists() or received.stat().st_size < len(sent)) \
                        and time.monotonic() < deadline:
                    time.sleep(0.02)
                term.send_keys("F10")
                status, stderr = term.wait_exit()
                self.assertEqual(status, 0, stderr)
        finally:
            standin.terminate()
            report, _ = standin.communicate(timeout=10)
        self.assertEqual(received.read_bytes(), data[:data.index(b"\x1a")])
        self.assertRegex(report, r"report: LOADED \d+ BYTES IN \d+ RECORDS, ALL RECORDS SOUND")

    def test_dorsetup_rewrites_the_shipped_settings(self):
        work = self.workdir("dorsetup")
        shutil.copy(self.root / SHARE / "DORCOMM.DAT", work)
        with TerminalSession([self.bin("dorsetup")], cwd=str(work)) as term:
            term.wait_for_text("Stop bits")
            # One key turns 9600 into 75; Enter on every field; yes to both questions.
            term.send_keys("x", "Enter", "Enter", "Enter", "Enter")
            term.wait_for_text("New values ok")
            term.send_keys("y", "Enter")
            term.wait_for_text("Make these changes permanent")
            term.send_keys("y", "Enter")
            status, stderr = term.wait_exit()
        self.assertEqual(status, 0, stderr)
        self.assertEqual((work / "DORCOMM.DAT").read_bytes(), b'75,"None",8,1\r\n\x1a')

    def test_link_programs_without_settings_file(self):
        for program in ("dorlink", "dorsetup"):
            with self.subTest(program=program):
                work = self.workdir("missing-" + program)
                with TerminalSession([self.bin(program)], cwd=str(work),
                                     env={"DORLINK_PORT": "/dev/null"}) as term:
                    status, stderr = term.wait_exit()
                    screen = term.screen_text()
                self.assertNotEqual(status, 0)
                self.assertIn("Can't find 'DORCOMM.DAT' on default drive...", screen)
                # The line names the default file where the package put it.
                installed = os.path.realpath(self.root / SHARE / "DORCOMM.DAT")
                self.assertEqual(stderr, f"{program}: error 53: can't find DORCOMM.DAT in the "
                                         f"current directory; copy the default one from "
                                         f"{installed}\n")
                self.assertFalse((work / "DORCOMM.DAT").exists())

    # The manual pages, as installed.

    def test_manual_pages_lint_clean(self):
        pages = [self.root / "usr/share/man/man1" / f"{p}.1" for p in PROGRAMS]
        linters = []
        if shutil.which("mandoc"):
            linters.append(["mandoc", "-T", "lint", "-W", "style"])
        if shutil.which("groff"):
            linters.append(["groff", "-ww", "-man", "-z", "-t"])
        self.assertTrue(linters, "neither mandoc nor groff is installed")
        for page in pages:
            for linter in linters:
                with self.subTest(page=page.name, linter=linter[0]):
                    run = subprocess.run(linter + [str(page)], capture_output=True,
                                         text=True, timeout=30)
                    self.assertEqual((run.returncode, run.stdout + run.stderr), (0, ""))

    def test_manual_pages_cover_what_the_user_meets(self):
        def rendered(program):
            page = self.root / "usr/share/man/man1" / f"{program}.1"
            run = subprocess.run(["mandoc", "-T", "utf8", "-O", "width=80", str(page)]
                                 if shutil.which("mandoc") else
                                 ["groff", "-man", "-t", "-T", "utf8", "-P", "-cbou", str(page)],
                                 capture_output=True, text=True, check=True)
            return re.sub(r".\x08", "", run.stdout)

        sections = ("NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "EXIT STATUS", "EXAMPLES")
        pages = {p: rendered(p) for p in PROGRAMS}
        for program, text in pages.items():
            for section in sections:
                with self.subTest(program=program, section=section):
                    self.assertRegex(text, rf"(?m)^{section}$")
        for program in ("dorlink", "dorsetup"):
            for number in ERROR_NUMBERS:
                with self.subTest(program=program, error=number):
                    self.assertRegex(pages[program], rf"(?m)^\s+{number}\s")
        self.assertIn("DORLINK_PORT", pages["dorlink"])
        self.assertIn("/dev/ttyS0", pages["dorlink"])
        self.assertIn("--version", pages["korvex"])


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("korvex", "dorlink", "dorsetup", "tools", "examples"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
