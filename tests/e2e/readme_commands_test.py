"""The README's commands, typed as a newcomer types them: `./build.sh
korvex` from the source tree with a dialogue piped in, the road's korvex
command that writes decoder.hex, the README's Makefile rule, which
builds a good design's HEX file and stops at a bad design, the designs
shown in full (which pass without a diagnostic), and the
sessions shown as console blocks (the read-back of a device), command by
command with what each prints. The commands
are taken from the README itself, so a README that drifts from the
programs fails here."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standin_support import StandIn  # noqa: E402
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
SOURCE = os.path.dirname(os.path.abspath(OPTIONS.examples))
DECODER_RECORDS = (b":1000000000000000000000000102040810204080F1\r\n"
                   b":1000100000000000000000000000000000000000E0\r\n"
                   b":00000001FF\r\n")


def readme():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        return f.read()


def code_blocks(language):
    """The fenced blocks of that language, list indentation removed."""
    blocks = []
    for indent, body in re.findall(r"(?m)^( *)```" + language + r"\n(.*?)^\1```", readme(),
                                   re.S):
        blocks.append([line[len(indent):] for line in body.splitlines()])
    return blocks


def command(line):
    """A line of a shell block without its comment."""
    return line.split("#", 1)[0].strip()


class ReadmeCommands(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="readme-")
        self.env = dict(os.environ)
        self.env["PATH"] = os.path.dirname(os.path.abspath(OPTIONS.korvex)) + os.pathsep + \
            self.env.get("PATH", "")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_build_sh_korvex_starts_korvex_in_examples(self):
        first = command(code_blocks("sh")[0][0])
        self.assertEqual(first, "./build.sh korvex")
        run = subprocess.run(["bash", "-c", first], cwd=SOURCE, capture_output=True,
                             input=b"decoder.kvr\n\nS\nQ\nN\n", timeout=1200)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        self.assertIn(b"\nPASS SIMULATION\r\n", run.stdout)
        self.assertTrue(run.stdout.endswith(b"RESTART KORVEX (Y/N) ?: "), run.stdout[-200:])

    def test_the_roads_korvex_command_writes_the_hex_file(self):
        road = [command(line) for block in code_blocks("sh") for line in block]
        korvex = [line for line in road if line.startswith("korvex ")]
        self.assertEqual(korvex, ["korvex -o decoder.hex examples/decoder.kvr"])
        shutil.copytree(OPTIONS.examples, os.path.join(self.dir, "examples"))
        run = subprocess.run(["bash", "-c", korvex[0]], cwd=self.dir, env=self.env,
                             capture_output=True, timeout=60)
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, b"", b""))
        with open(os.path.join(self.dir, "decoder.hex"), "rb") as f:
            self.assertEqual(f.read(), DECODER_RECORDS)

    def test_the_designs_shown_pass_without_a_word(self):
        designs = code_blocks("kvr")
        self.assertTrue(designs)
        for lines in designs:
            path = os.path.join(self.dir, "shown.kvr")
            with open(path, "w", encoding="ascii") as f:
                f.write("\n".join(lines) + "\n")
            run = subprocess.run([OPTIONS.korvex, "-f", "brief-table", path],
                                 capture_output=True, timeout=60)
            self.assertEqual((run.returncode, run.stderr), (0, b""), lines)

    def test_makefile_rule_builds_good_designs_and_stops_at_a_bad_one(self):
        rule = "\n".join(code_blocks("make")[0]) + "\n"
        with open(os.path.join(OPTIONS.examples, "decoder.kvr"), "rb") as f:
            decoder = f.read()
        bad = decoder.replace(b"Y1 = G1 * G2 * /A2 * /A1 * A0", b"Y1 = G1 * G2 * /A2 * /A1 * AO")
        self.assertNotEqual(bad, decoder)
        for name, text in (("good.kvr", decoder), ("bad.kvr", bad)):
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(text)
        with open(os.path.join(self.dir, "Makefile"), "w") as f:
            f.write("all: good.hex bad.hex\n\n" + rule)
        run = subprocess.run(["make"], cwd=self.dir, env=self.env, capture_output=True,
                             timeout=60)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(b"bad.kvr:11:28: error: unknown name AO", run.stderr)
        with open(os.path.join(self.dir, "good.hex"), "rb") as f:
            self.assertEqual(f.read(), DECODER_RECORDS)
        self.assertEqual(sorted(os.listdir(self.dir)),
                         ["Makefile", "bad.kvr", "good.hex", "good.kvr"])
        # Nothing more to do for the good design; the bad one fails again.
        again = subprocess.run(["make"], cwd=self.dir, env=self.env, capture_output=True,
                               timeout=60)
        self.assertNotEqual(again.returncode, 0)
        self.assertNotIn(b"good.hex", again.stdout)

    def test_programming_rule_sends_the_hex_file_to_the_standin(self):
        # The README's korvex rule and its programming rule in one
        # Makefile; make program against the stand-in, then against one
        # that finds a record broken on its way.
        rules = [block for block in code_blocks("make") if "dorlink --send" in "\n".join(block)]
        self.assertEqual(len(rules), 1)
        self.assertTrue(rules[0][1].startswith("\tdorlink "), rules[0])
        with open(os.path.join(self.dir, "Makefile"), "w") as f:
            f.write("\n".join(code_blocks("make")[0]) + "\n\n" + "\n".join(rules[0]) + "\n")
        shutil.copy(os.path.join(OPTIONS.examples, "decoder.kvr"), self.dir)
        shutil.copy(os.path.join(SOURCE, "link", "DORCOMM.DAT"), self.dir)
        env = dict(self.env)
        env["PATH"] = os.path.dirname(os.path.abspath(OPTIONS.dorlink)) + os.pathsep + env["PATH"]
        standin = StandIn(OPTIONS.tools, self.dir, "--pace", "none")
        try:
            env["DORLINK_PORT"] = standin.path
            run = subprocess.run(["make", "program"], cwd=self.dir, env=env,
                                 capture_output=True, timeout=60)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertIn(b"LOADED 32 BYTES IN 3 RECORDS, ALL RECORDS SOUND", run.stdout)
            # The file, then at most the pacing of the answer's drain.
            received = standin.received()
            self.assertEqual(received[:len(DECODER_RECORDS)], DECODER_RECORDS)
            self.assertIn(received[len(DECODER_RECORDS):], (b"", b"\x13\x11"))
        finally:
            standin.close()
        # A programmer that answers otherwise: make fails with the reason.
        with open(os.path.join(self.dir, "decoder.hex"), "r+b") as f:
            f.seek(3)
            f.write(b"1")
        silent = StandIn(OPTIONS.tools, self.dir, "--pace", "none")
        try:
            env["DORLINK_PORT"] = silent.path
            run = subprocess.run(["make", "program"], cwd=self.dir, env=env,
                                 capture_output=True, timeout=60)
        finally:
            silent.close()
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(b"1 RECORDS WITH CHECK SUM ERRORS", run.stdout)
        self.assertIn(b"dorlink: expected 'ALL RECORDS SOUND' from the programmer within 10 "
                      b"seconds after the send; it did not come\n", run.stderr)

    def test_console_sessions_print_what_the_readme_shows(self):
        sessions = code_blocks("console")
        self.assertTrue(sessions)
        korvex = os.path.abspath(OPTIONS.korvex)
        shutil.copytree(OPTIONS.examples, os.path.join(self.dir, "examples"))
        # The road's step 1 has run in that directory.
        subprocess.run([korvex, "-o", "decoder.hex", "examples/decoder.kvr"], cwd=self.dir,
                       check=True, timeout=60)
        for session in sessions:
            steps = []
            for line in session:
                if line.startswith("$ "):
                    steps.append((line[2:], []))
                else:
                    steps[-1][1].append(line)
            # One shell for the session, so that $? and the files carry
            # from one command to the next; a mark after each command
            # splits what they print.
            mark = "@@README-STEP@@"
            script = "exec 2>&1\n" + "".join(
                "%s\n__status=$?; printf '%s\\n'; (exit $__status)\n" % (typed, mark)
                for typed, _ in steps)
            run = subprocess.run(["bash", "-c", script], cwd=self.dir, env=self.env,
                                 capture_output=True, timeout=120)
            printed = run.stdout.decode("ascii").replace("\r\n", "\n").split(mark + "\n")
            self.assertEqual(len(printed), len(steps) + 1, run.stdout)
            for (typed, shown), out in zip(steps, printed):
                with self.subTest(command=typed):
                    self.assertEqual(out.splitlines(), shown)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
