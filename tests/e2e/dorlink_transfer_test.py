"""dorlink sends files to the programmer stand-in (tools/programmer-
standin) on a pseudo-terminal: an Intel HEX file written by korvex goes
out with F1 byte for byte without its closing fill, and the stand-in finds
every record sound, reached through the symbolic link the stand-in keeps
while it runs (--link); F10 during the transfer of a large file ends dorlink
at once with the rest of the file not sent; a missing file name gets its
message and the prompt again."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standin_support import StandIn  # noqa: E402
from terminal_harness import TerminalSession, parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
DEFAULT = b'9600,"None",8,1\r\n\x1a'

# A design of 8 inputs: 256 addresses, 16 data records and the end record.
DESIGN = b"""KVR8P4
LINK TEST
TRANSFER DESIGN
NOT ECHOED
. INPUTS I1 I2 I3 I4 I5 I6 I7 I8
. OUTPUTS Q1 Q2 Q3 Q4
Q1 = I1 * I2 + I3
Q2 = I4 :+: I5
Q3 = /I6 * I7
Q4 = I8 + I1
FUNCTION TABLE
I1 I2 I3 I4 I5 I6 I7 I8 Q1 Q2 Q3 Q4
DESCRIPTION
SENT BY DORLINK IN ITS END-TO-END TEST
"""


def hex_record(address, data):
    body = bytes([len(data), address >> 8, address & 0xFF, 0]) + data
    check = (-sum(body)) & 0xFF
    return b":" + (body + bytes([check])).hex().upper().encode() + b"\r\n"


class DorlinkTransfer(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dorlink-transfer-")
        with open(os.path.join(self.dir, "DORCOMM.DAT"), "wb") as f:
            f.write(DEFAULT)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def file(self, name):
        return os.path.join(self.dir, name)

    def korvex_hex(self):
        """LINK.HEX written by korvex: the page-eject line, the records,
        the page-eject line of the Q answer and the closing fill."""
        with open(self.file("LINK.KVR"), "wb") as f:
            f.write(DESIGN)
        result = subprocess.run([os.path.abspath(OPTIONS.korvex)], cwd=self.dir,
                                input=b"LINK.KVR\nLINK.HEX\nI\nQ\nN\n",
                                stdout=subprocess.DEVNULL, timeout=60)
        self.assertEqual(result.returncode, 0)
        with open(self.file("LINK.HEX"), "rb") as f:
            return f.read()

    def session(self, port):
        return TerminalSession([os.path.abspath(OPTIONS.dorlink)], cwd=self.dir,
                               env={"DORLINK_PORT": port})

    def test_korvex_hex_file_sent_byte_for_byte(self):
        data = self.korvex_hex()
        self.assertEqual(len(data) % 128, 0)
        fill = data.index(b"\x1a")
        self.assertEqual(data[fill + 1:], b"\0" * (len(data) - fill - 1))
        sent = data[:fill]
        self.assertTrue(sent.startswith(b"\x0c\r\n:"), sent[:10])

        link = self.file("programmer")
        standin = StandIn(OPTIONS.tools, self.dir, "--link", link)
        self.assertEqual(os.readlink(link), standin.path)
        try:
            with self.session(link) as term:
                term.wait_for_text("with Programmer :? ")
                term.send_text("LINK.HEX")
                term.send_keys("Enter")
                term.wait_for_text_at(1, 1, "Proceed...")
                term.wait_for_text("> ")  # the stand-in's greeting and prompt
                term.wait_for_text_in_row(25, "Press <F1> to send file")
                term.send_keys("F1")
                term.wait_for_text(" End Transmision...", timeout=30)
                term.wait_for_text("LOADED 256 BYTES IN 17 RECORDS, ALL RECORDS SOUND",
                                   timeout=30)
                term.wait_for_text_in_row(25, "... Press <F10> to exit communication ...")
                text = term.screen_text()
                self.assertLess(text.index(" Transmitting..."), text.index(" End Transmision..."))
                self.assertEqual(standin.wait_for_length(sent), sent)

                # F1 a second time sends nothing.
                term.send_keys("F1")
                term.send_text("k")
                term.wait_for_text("> k")
                self.assertEqual(standin.wait_for_length(sent + b"k"), sent + b"k")
                term.send_keys("F10")
                self.assertEqual(term.wait_exit()[0], 0)
        finally:
            standin.close()
        self.assertFalse(os.path.lexists(link), "the stand-in left its link behind")

    def test_standin_link_over_what_is_there(self):
        # A link left by an earlier run is replaced (and removed at the
        # end); any other file is left alone and the stand-in refuses.
        link = self.file("programmer")
        os.symlink("/dev/null-left-over", link)
        standin = StandIn(OPTIONS.tools, self.dir, "--link", link)
        self.assertEqual(os.readlink(link), standin.path)
        standin.close()
        self.assertFalse(os.path.lexists(link))

        with open(link, "wb") as f:
            f.write(b"keep")
        program = os.path.join(OPTIONS.tools, "programmer-standin")
        result = subprocess.run([sys.executable, program, "--link", link], timeout=30,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("not a symbolic link", result.stderr)
        self.assertEqual(result.stdout, "")
        with open(link, "rb") as f:
            self.assertEqual(f.read(), b"keep")

        # A link that cannot be made (its directory is missing): one line
        # that says so, and status 2.
        missing = self.file("no-such-directory/programmer")
        result = subprocess.run([sys.executable, program, "--link", missing], timeout=30,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual((result.returncode, result.stdout), (2, ""))
        self.assertRegex(result.stderr, r"^programmer-standin: cannot make the link .*"
                                        r"no-such-directory/programmer: .+\n$")

    def test_f10_during_the_transfer_of_a_large_file(self):
        records = b"".join(hex_record(a, bytes((a + i) & 0xFF for i in range(32)))
                           for a in range(0, 0x8000, 32))
        data = records + b":00000001FF\r\n"
        with open(self.file("LARGE.HEX"), "wb") as f:
            f.write(data)
        standin = StandIn(OPTIONS.tools, self.dir)  # takes 960 characters a second at 9600
        try:
            with self.session(standin.path) as term:
                term.wait_for_text("with Programmer :? ")
                term.send_text("LARGE.HEX")
                term.send_keys("Enter")
                term.wait_for_text_at(1, 1, "Proceed...")
                term.send_keys("F1")
                term.wait_for_text(" Transmitting...")
                standin.wait_received(lambda data: len(data) >= 500, timeout=20,
                                      what="500 bytes")
                term.send_keys("F10")
                status, stderr = term.wait_exit(timeout=20)
                self.assertEqual((status, stderr), (0, ""))
                self.assertEqual(term.marker_position(), (1, 1))
                self.assertNotIn("End Transmision", term.screen_text())
                # All that dorlink handed to the line has come in (at the
                # line's pace: the pseudo-terminal holds several KiB).
                received = standin.drained(timeout=60)
                self.assertLess(len(received), len(data) // 2)
                self.assertEqual(received, data[:len(received)])
        finally:
            standin.close()

    def test_missing_file_then_a_file_that_exists(self):
        with open(self.file("ONE.HEX"), "wb") as f:
            f.write(b":00000001FF\r\n\x1a")
        standin = StandIn(OPTIONS.tools, self.dir, "--no-greeting")
        try:
            with self.session(standin.path) as term:
                term.wait_for_text("with Programmer :? ")
                term.send_text("NOPE.HEX")
                term.send_keys("Enter")
                term.wait_for_text_at(13, 12, "Can't find NOPE.HEX on disk...")
                term.wait_for_text_at(11, 12, "with Programmer :? ")
                self.assertEqual(term.text_at(11, 31, 8), " " * 8)
                term.send_text("ONE.HEX")
                term.send_keys("Enter")
                term.wait_for_text_at(1, 1, "Proceed...")
                term.send_keys("F1")
                term.wait_for_text("LOADED 0 BYTES IN 1 RECORDS, ALL RECORDS SOUND")
                self.assertEqual(standin.wait_for_length(b":00000001FF\r\n"), b":00000001FF\r\n")
                term.send_keys("F10")
                self.assertEqual(term.wait_exit()[0], 0)
        finally:
            standin.close()

    def test_standin_finds_a_record_with_a_wrong_check_sum(self):
        good = hex_record(0, bytes(range(16)))
        bad = bytearray(hex_record(16, bytes(range(16))))
        bad[-4:-2] = b"00" if bad[-4:-2] != b"00" else b"01"
        with open(self.file("BAD.HEX"), "wb") as f:
            f.write(good + bytes(bad) + b":00000001FF\r\n")
        standin = StandIn(OPTIONS.tools, self.dir, "--pace", "none")
        try:
            with self.session(standin.path) as term:
                term.wait_for_text("with Programmer :? ")
                term.send_text("BAD.HEX")
                term.send_keys("Enter")
                term.wait_for_text_at(1, 1, "Proceed...")
                term.send_keys("F1")
                term.wait_for_text("LOADED 16 BYTES IN 3 RECORDS, 1 RECORDS WITH CHECK SUM ERRORS")
                term.send_keys("F10")
                self.assertEqual(term.wait_exit()[0], 0)
        finally:
            standin.close()


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV)
