"""dorlink on the 8250/16550 serial driver of a virtual machine (the UART
rig, uart_rig.py): what the driver and the UART hold after dorlink set up
the line, for every rate and every framing of the settings file; a rate
the driver cannot realise, and a port without a UART; RTS and DTR; the
driver's error counters and a break on the line; XOFF and XON pacing of a
flood from the programmer; an F1 transfer received byte for byte by the
programmer stand-in on the host; F10, also in the middle of a transfer on
a slow line, and the console's modes afterwards; the line held by dorlink
alone, and given back as it was found (the driver's settings, the UART's
line control and divisor) after F10, a fatal error and SIGTERM; a send
from the guest's shell with dorlink --send.

Run by tests/uart/run (which builds nothing: give it a build directory).
When the rig cannot be set up it says why and skips.
"""

import os
import re
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import uart_rig  # noqa: E402
from terminal_harness import parse_program_args  # noqa: E402

OPTIONS, UNITTEST_ARGV = parse_program_args()
XOFF, XON = 0x13, 0x11
RATES = (75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600)
PARITY_WORDS = {"N": "None", "E": "Even", "O": "Odd", "M": "Mark", "S": "Space"}
BASE_RATE = 115200  # the base rate of a PC's UART clock
FATAL_64 = "<<Sorry, NON-RECOVERABLE ERROR  64>>"
FATAL_68 = "<<Sorry, NON-RECOVERABLE ERROR  68>>"

# A design of 8 inputs: 256 addresses, 16 data records and the end record.
DESIGN = b"""KVR8P4
UART RIG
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
SENT BY DORLINK ON THE UART RIG
"""


def settings_file(rate, parity, data_bits, stop_bits):
    return b'%d,"%s",%d,%d\r\n\x1a' % (rate, PARITY_WORDS[parity].encode(), data_bits,
                                      stop_bits)


def framings():
    """Every framing the settings file can hold that the host can send:
    5 to 8 data bits, five parities, 1 or 2 stop bits, without 8 data
    bits with parity."""
    return [(d, p, s) for d in (5, 6, 7, 8) for p in "NEOMS" for s in (1, 2)
            if not (d == 8 and p != "N")]


def hex_record(address, data):
    body = bytes([len(data), address >> 8, address & 0xFF, 0]) + data
    return b":" + (body + bytes([(-sum(body)) & 0xFF])).hex().upper().encode() + b"\r\n"


def korvex_hex():
    """LINK.HEX as korvex writes it: page-eject line, records, the
    page-eject line of the Q answer and the closing fill."""
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "LINK.KVR"), "wb") as f:
            f.write(DESIGN)
        subprocess.run([os.path.abspath(OPTIONS.korvex)], cwd=directory, check=True,
                       input=b"LINK.KVR\nLINK.HEX\nI\nQ\nN\n", stdout=subprocess.DEVNULL,
                       timeout=60)
        with open(os.path.join(directory, "LINK.HEX"), "rb") as f:
            return f.read()


# More than the host end of the line (a pseudo-terminal, some 64 KiB) and
# the driver's output queue (4 KiB) hold together.
HUGE_HEX = b"".join(hex_record(a, bytes((a * 7 + i) & 0xFF for i in range(32)))
                    for a in range(0, 0x10000, 32)) + b":00000001FF\r\n"

LARGE_HEX = b"".join(hex_record(a, bytes((a + i) & 0xFF for i in range(32)))
                     for a in range(0, 0x8000, 32)) + b":00000001FF\r\n"

LINK_HEX = korvex_hex()
# Less than the port's output queue holds.
SMALL_HEX = hex_record(0, bytes(range(16))) + hex_record(16, bytes(range(16, 32))) + \
    b":00000001FF\r\n"

try:
    PARTS = uart_rig.find_parts()
    uart_rig.choose_accel(PARTS, OPTIONS.dorlink)
    SKIP_REASON = None
except uart_rig.RigUnavailable as unavailable:
    PARTS = None
    SKIP_REASON = str(unavailable)


class RigCase(unittest.TestCase):
    """One guest for the class; dorlink started and ended by each test."""

    files = {}
    line = "pty"
    standin_options = ()

    @classmethod
    def setUpClass(cls):
        cls.guest = uart_rig.Guest(PARTS, OPTIONS.dorlink, files=cls.files, line=cls.line,
                                   standin_options=cls.standin_options)
        cls.guest.__enter__()
        print("%s: guest booted in %.2f s (%s)" % (cls.__name__, cls.guest.boot_seconds,
                                                   PARTS.accel), file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.guest.close()

    def tearDown(self):
        # A test that failed half-way leaves no dorlink for the next one.
        if self.guest.dorlink_running():
            self.guest.command("kill $(pidof dorlink)")
            self.guest.dorlink_exit()

    def start(self, directory, name="", port=None):
        """dorlink in directory up to its terminal, with name typed at
        the file prompt."""
        term = self.guest.term
        self.guest.start_dorlink(directory, port)
        term.wait_for_text("with Programmer :? ")
        if name:
            term.send_text(name)
        term.send_keys("Enter")
        return term

    def start_terminal(self, directory, name=""):
        term = self.start(directory, name)
        term.wait_for_text_at(1, 1, "Proceed...")
        return term

    def end(self):
        """F10, and dorlink's exit status and standard error."""
        self.guest.term.send_keys("F10")
        return self.guest.dorlink_exit()


@unittest.skipIf(SKIP_REASON, SKIP_REASON)
class LineSettingsOnTheDriver(RigCase):
    """The settings read back from the driver and from the UART's own
    registers while dorlink holds the line."""

    files = {}
    for _rate in RATES:
        files["/rig/rate-%d/DORCOMM.DAT" % _rate] = settings_file(_rate, "N", 8, 1)
    for _d, _p, _s in framings():
        files["/rig/frame-%d%s%d/DORCOMM.DAT" % (_d, _p, _s)] = settings_file(9600, _p, _d, _s)
    files["/rig/default/DORCOMM.DAT"] = settings_file(9600, "N", 8, 1)
    files["/rig/default/SMALL.HEX"] = SMALL_HEX
    report = []

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        if cls.report:
            print("\nsettings asked -> driver (termios read back) | UART (line control, "
                  "divisor)", file=sys.stderr)
            for line in cls.report:
                print("  " + line, file=sys.stderr)

    def note(self, asked, driver):
        self.report.append("%-16s -> %-30s | LCR %s divisor %s" % (
            asked, "%s %s%s%s%s" % (driver["ospeed"], driver["csize"],
                                    self.parity_of(driver), driver["cstopb"] == "1" and 2 or 1,
                                    driver["cmspar"] == "1" and " CMSPAR" or ""),
            driver["lcr"], driver["divisor"]))

    @staticmethod
    def parity_of(driver):
        if driver["parenb"] == "0":
            return "N"
        if driver["cmspar"] == "1":
            return "M" if driver["parodd"] == "1" else "S"
        return "O" if driver["parodd"] == "1" else "E"

    def test_every_rate_is_read_back_from_the_driver(self):
        for rate in RATES:
            with self.subTest(rate=rate):
                self.start_terminal("/rig/rate-%d" % rate)
                driver = self.guest.probe()
                host = self.guest.line.settings()
                self.note("%d,N,8,1" % rate, driver)
                self.assertEqual((driver["ospeed"], driver["ispeed"]), (str(rate), str(rate)))
                # The UART divides its clock: 115200 / rate, rounded.
                self.assertEqual(int(driver["divisor"]), round(BASE_RATE / rate))
                self.assertEqual(driver["lcr_word"], "8")
                # QEMU passes the divided rate on to the host end.
                self.assertEqual(host[5], getattr(termios, "B%d" % rate))
                self.assertEqual(self.end(), (0, ""))

    def test_every_framing_is_read_back_from_the_driver_and_the_uart(self):
        for data_bits, parity, stop_bits in framings():
            with self.subTest(data_bits=data_bits, parity=parity, stop_bits=stop_bits):
                self.start_terminal("/rig/frame-%d%s%d" % (data_bits, parity, stop_bits))
                driver = self.guest.probe()
                self.note("9600,%s,%d,%d" % (parity, data_bits, stop_bits), driver)
                self.assertEqual(driver["ospeed"], "9600")
                self.assertEqual(driver["csize"], str(data_bits))
                self.assertEqual(self.parity_of(driver), parity)
                self.assertEqual(driver["cstopb"], "1" if stop_bits == 2 else "0")
                # The line-control register: word length, stop bits (1.5
                # with 5 data bits), parity enable, even parity, stick
                # parity (mark is stick odd, space stick even).
                self.assertEqual(driver["lcr_word"], str(data_bits))
                self.assertEqual(driver["lcr_stop"], "1" if stop_bits == 2 else "0")
                self.assertEqual(driver["lcr_parity"], "0" if parity == "N" else "1")
                if parity != "N":
                    self.assertEqual(driver["lcr_even"], "1" if parity in "ES" else "0")
                    self.assertEqual(driver["lcr_stick"], "1" if parity in "MS" else "0")
                self.assertEqual(self.end(), (0, ""))

    def test_raw_line_with_rts_and_dtr_raised_and_counters_readable(self):
        self.start_terminal("/rig/default")
        driver = self.guest.probe()
        self.assertEqual((driver["rts"], driver["dtr"]), ("1", "1"))
        self.assertEqual((driver["mcr_rts"], driver["mcr_dtr"]), ("1", "1"))
        self.assertEqual((driver["clocal"], driver["cread"], driver["crtscts"]), ("1", "1", "0"))
        self.assertEqual((driver["ixon"], driver["ixoff"], driver["inpck"]), ("0", "0", "0"))
        self.assertEqual((driver["icanon"], driver["echo"], driver["opost"]), ("0", "0", "0"))
        self.assertEqual(driver["icount"], "ok")
        # The counters move with the traffic and dorlink carries on.
        term = self.guest.term
        term.send_text("ping")
        self.guest.line.read_until(lambda got: got.endswith(b"ping"), what="ping")
        self.guest.line.write(b"pong\r")
        term.wait_for_text_at(2, 1, "pong")
        after = self.guest.probe()
        self.assertGreaterEqual(int(after["tx"]) - int(driver["tx"]), 4)
        self.assertGreaterEqual(int(after["rx"]) - int(driver["rx"]), 5)
        self.assertEqual(self.end(), (0, ""))

    def test_break_on_the_line_is_a_line_error_taken_without_a_message(self):
        term = self.start_terminal("/rig/default")
        line = self.guest.line
        before = self.guest.probe()
        line.write(b"before\r")
        term.wait_for_text_at(2, 1, "before")
        self.guest.send_break()
        line.write(b"after\r")
        term.wait_for_text("after")
        after = self.guest.probe()
        self.assertEqual(int(after["brk"]) - int(before["brk"]), 1)
        # The read that found the error is done again: no notice, no end,
        # and the terminal goes on both ways.
        self.assertNotIn("<<", term.screen_text())
        term.send_text("k")
        line.read_until(lambda got: got.endswith(b"k"), what="k after the break")
        self.assertEqual(self.end(), (0, ""))

    def test_f10_right_after_a_transfer_lets_the_queued_file_go_out(self):
        term = self.start_terminal("/rig/default", "SMALL.HEX")
        line = self.guest.line
        start = len(line.read_available(0.2))
        # The host end of the line full: the UART sends nothing, and the
        # whole file waits in the driver when the transfer ends.
        filler = line.fill(b"~")
        term.send_keys("F1")
        term.wait_for_text(" End Transmision...")
        queued = int(self.guest.probe()["outq"])
        self.assertGreater(queued, len(SMALL_HEX) - 20)
        self.guest.term.send_keys("F10")
        term.wait_until(lambda rows: not any("End Transmision" in r for r in rows),
                        what="the screen cleared")
        # Closing, dorlink waits for the queued file to go out: it has
        # not discarded it.
        self.assertGreater(int(self.guest.probe()["outq"]), 0)
        self.assertTrue(self.guest.dorlink_running())
        # The line moves again, and the file goes out.
        got = line.read_until(lambda g: len(g) >= start + filler + len(SMALL_HEX),
                              what="the file after the filler")
        self.assertEqual(self.guest.dorlink_exit(), (0, ""))
        self.assertEqual(got[start:], b"~" * filler + SMALL_HEX)

    def test_rate_the_driver_cannot_realise_is_refused_with_64(self):
        # With a base rate of 6,000,000 the largest divisor gives about 92
        # bits per second at least: the driver cannot give 75 and takes
        # another rate, which the read-back sees.
        self.guest.check("uart_probe baud-base /dev/ttyS1 6000000")
        try:
            term = self.start("/rig/rate-75")
            status, stderr = self.guest.dorlink_exit()
            self.assertEqual(status, 1)
            term.wait_for_text_at(1, 1, FATAL_64)
            self.assertTrue(stderr.startswith("dorlink: error 64: "), stderr)
            self.assertIn("cannot realise", stderr)
            self.assertNotEqual(self.guest.probe()["ospeed"], "75")
            # Rates within its reach are still taken.
            self.start_terminal("/rig/rate-110")
            driver = self.guest.probe()
            self.assertEqual(driver["ospeed"], "110")
            self.assertEqual(int(driver["baud_base"]), 6000000)
            self.assertEqual(self.end(), (0, ""))
        finally:
            self.guest.check("uart_probe baud-base /dev/ttyS1 %d" % BASE_RATE)

    def test_port_without_a_uart_is_unavailable_68(self):
        # The driver makes a device for ttyS3, which has no UART behind it.
        term = self.start("/rig/default", port="/dev/ttyS3")
        status, stderr = self.guest.dorlink_exit()
        self.assertEqual(status, 1)
        term.wait_for_text_at(1, 1, FATAL_68)
        self.assertIn("/dev/ttyS3", stderr)

    def test_flood_from_the_programmer_is_paced_with_xoff_and_xon(self):
        term = self.start_terminal("/rig/default")
        line = self.guest.line
        start = len(line.read_available(0.2))
        # 40 numbered lines, far more than half the buffer, wait in the
        # driver while dorlink is stopped: it finds them all at once.
        text = b"".join(b"LINE %02d %s\r\n" % (n, b"=" * 60) for n in range(40))
        self.guest.check("kill -STOP $(pidof dorlink)")
        try:
            line.write(text)
            deadline = time.monotonic() + 10
            while int(self.guest.probe()["inq"]) < len(text):
                self.assertLess(time.monotonic(), deadline, "the flood does not arrive")
                time.sleep(0.1)
        finally:
            self.guest.check("kill -CONT $(pidof dorlink)")
        got = line.read_until(lambda g: XON in g[start:], what="XON after the flood")
        # XOFF on every drain that finds more than 128 waiting, one XON
        # when the buffer is found empty, and nothing else.
        self.assertRegex(got[start:], re.compile(b"^\x13+\x11$"))
        term.wait_for_text("LINE 39")
        rows = term.screen()
        last = [r.rstrip() for r in rows[:24] if r.startswith("LINE")]
        numbers = [int(r.split()[1]) for r in last]
        self.assertEqual(numbers, list(range(numbers[0], 40)))
        self.assertNotIn("<<", term.screen_text())
        driver = self.guest.probe()
        self.assertEqual((driver["overrun"], driver["buf_overrun"]), ("0", "0"))
        self.assertEqual(self.end(), (0, ""))


@unittest.skipIf(SKIP_REASON, SKIP_REASON)
class LineHeldAndGivenBack(RigCase):
    """The line held by dorlink alone while it runs, and given back as it
    was found."""

    files = {"/rig/default/DORCOMM.DAT": settings_file(9600, "N", 8, 1)}
    # The line as another program may leave it: 1200 bits per second, 7
    # data bits, even parity, 2 stop bits, canonical with echo and the
    # processing of a cooked line; dorlink sets 9600 8N1 raw.
    UNLIKE_DORLINK = "1200 cs7 parenb -parodd cstopb icanon echo icrnl opost"

    def line_state(self):
        """The driver's settings (stty -g) and the UART's line-control
        register and divisor."""
        driver = self.guest.probe()
        return (self.guest.check("stty -F /dev/ttyS1 -g").strip(), driver["lcr"],
                driver["divisor"])

    def held(self):
        driver = self.guest.probe()
        return driver["exclusive"], driver["locked"]

    def test_line_given_back_as_found_after_every_way_out(self):
        term = self.guest.term
        ways = [  # name, transfer file, the way out, exit status
            ("F10", "", lambda: term.send_keys("F10"), 0),
            # Reading the transfer file fails in the middle of the session.
            ("fatal error", "/proc/self/mem", lambda: term.send_keys("F1"), 1),
            ("SIGTERM", "", lambda: self.guest.check("kill -TERM $(pidof dorlink)"), 143),
        ]
        try:
            for name, transfer, way_out, status in ways:
                with self.subTest(way=name):
                    self.guest.check("stty -F /dev/ttyS1 " + self.UNLIKE_DORLINK)
                    before = self.line_state()
                    # 7 data bits, 2 stop bits, even parity; 115200 / 1200.
                    self.assertEqual(before[1:], ("0x1e", "96"))
                    self.start_terminal("/rig/default", transfer)
                    try:
                        during = self.line_state()
                        self.assertEqual(during[2], "12")
                        self.assertNotEqual(during, before)
                        way_out()
                        self.assertEqual(self.guest.dorlink_exit()[0], status)
                    finally:
                        self.tearDown()
                    self.assertEqual(self.line_state(), before)
                    self.assertEqual(self.held(), ("0", "0"))
        finally:
            # The line rests raw, as the guest starts it.
            self.guest.check("stty -F /dev/ttyS1 9600 cs8 -parenb -cstopb raw -echo")

    def test_line_held_by_one_program_at_a_time(self):
        self.start_terminal("/rig/default")
        # dorlink holds the lock and the exclusive mode: another program's
        # lock is refused.
        self.assertEqual(self.held(), ("1", "1"))
        status, output = self.guest.command("uart_probe hold /dev/ttyS1")
        self.assertEqual(status, 1)
        self.assertIn("cannot lock /dev/ttyS1", output)
        self.assertEqual(self.end(), (0, ""))
        self.assertEqual(self.held(), ("0", "0"))

        # Another program holds the lock: dorlink is refused with 68 and
        # names it, and leaves its line alone.
        self.guest.check("uart_probe hold /dev/ttyS1 >/dev/null 2>&1 & echo $! >/tmp/holder")
        try:
            holder = int(self.guest.check("cat /tmp/holder"))
            deadline = time.monotonic() + 10
            while self.held()[1] != "1":
                self.assertLess(time.monotonic(), deadline, "the holder takes no lock")
                time.sleep(0.05)
            before = self.line_state()
            term = self.start("/rig/default")
            status, stderr = self.guest.dorlink_exit()
            term.wait_for_text_at(1, 1, FATAL_68)
            self.assertEqual((status, stderr), (1, "dorlink: error 68: the serial port "
                                                   "/dev/ttyS1 is in use by process %d "
                                                   "(uart_probe)\n" % holder))
            self.assertEqual(self.line_state(), before)
        finally:
            self.guest.check("kill $(cat /tmp/holder)")


@unittest.skipIf(SKIP_REASON, SKIP_REASON)
class TransferToTheStandIn(RigCase):
    """F1 and F10 with the programmer stand-in on the host end."""

    line = "standin"
    standin_options = ("--no-greeting",)
    files = {
        "/rig/9600/DORCOMM.DAT": settings_file(9600, "N", 8, 1),
    }

    @classmethod
    def setUpClass(cls):
        cls.link_hex = LINK_HEX
        cls.files = dict(cls.files, **{"/rig/9600/LINK.HEX": cls.link_hex})
        super().setUpClass()

    def test_korvex_file_reaches_the_standin_byte_for_byte(self):
        sent = self.link_hex[:self.link_hex.index(b"\x1a")]
        standin = self.guest.standin
        before = len(standin.received())
        term = self.start_terminal("/rig/9600", "LINK.HEX")
        term.wait_for_text_in_row(25, "Press <F1> to send file")
        term.send_keys("F1")
        term.wait_for_text(" End Transmision...", timeout=30)
        term.wait_for_text("LOADED 256 BYTES IN 17 RECORDS, ALL RECORDS SOUND", timeout=30)
        # The page-eject line after the end record may still be on its way.
        received = standin.wait_received(lambda got: len(got) >= before + len(sent),
                                         what="the whole file")
        self.assertEqual(received[before:], sent)
        term.wait_for_text_in_row(25, "... Press <F10> to exit communication ...")
        # A second F1 sends nothing; typed keys still go out.
        term.send_keys("F1")
        term.send_text("k")
        term.wait_for_text("> k")
        # Its echo can come before the key is in its record.
        received = standin.wait_received(lambda got: len(got) >= before + len(sent) + 1,
                                         what="the key after the file")
        self.assertEqual(received[before:], sent + b"k")
        self.assertEqual(self.end(), (0, ""))
        # The console is as dorlink found it.
        self.assertEqual(self.guest.check("cat /tmp/console.before"),
                         self.guest.check("cat /tmp/console.after"))


@unittest.skipIf(SKIP_REASON, SKIP_REASON)
class ExitOnASlowLine(RigCase):
    """F10 at 1200 bits per second, where the line takes 120 characters a
    second, in the middle of a transfer. A guest of
    its own: what the host end of the line still buffers after F10 must
    not reach the stand-in of another test."""

    line = "standin"
    standin_options = ("--no-greeting",)
    files = {
        "/rig/1200/DORCOMM.DAT": settings_file(1200, "N", 8, 1),
        "/rig/1200/LARGE.HEX": LARGE_HEX,
    }

    def test_f10_in_the_middle_of_a_transfer_ends_at_once(self):
        standin = self.guest.standin
        before = len(standin.received())
        term = self.start_terminal("/rig/1200", "LARGE.HEX")
        term.send_keys("F1")
        term.wait_for_text(" Transmitting...")
        # The stand-in takes 120 characters a second; the host end of the
        # line fills up, and then the driver's queue, which holds no more
        # than the port's queue of 128 characters.
        deadline = time.monotonic() + 60
        while True:
            queued = int(self.guest.probe()["outq"])
            self.assertLessEqual(queued, 128)
            if queued >= 100:
                break
            self.assertLess(time.monotonic(), deadline, "the line never backs up")
            time.sleep(0.2)
        self.guest.term.send_keys("F10")
        # The driver would hold the close while it drains its queue at the
        # line rate, up to its closing wait of 30 s; dorlink lets at most
        # its own queue go out and is gone well before.
        self.assertEqual(self.guest.dorlink_exit(timeout=10), (0, ""))
        self.assertEqual(self.guest.probe()["outq"], "0")
        self.assertNotIn("End Transmision", term.screen_text())
        time.sleep(1.5)  # what the host end still buffers arrives
        received = standin.received()[before:]
        self.assertEqual(received, LARGE_HEX[:len(received)])
        # The rest of the file is not sent.
        self.assertLess(len(received), len(LARGE_HEX) // 2)

@unittest.skipIf(SKIP_REASON, SKIP_REASON)
class ProgrammerThatStopsTaking(RigCase):
    """A programmer that takes nothing for a while in the middle of a
    transfer: the host end of the line fills, the UART holds its
    character, the driver's output queue fills and a send gives up."""

    line = "standin"
    standin_options = ("--no-greeting", "--pace", "none")
    files = {
        "/rig/9600/DORCOMM.DAT": settings_file(9600, "N", 8, 1),
        "/rig/9600/HUGE.HEX": HUGE_HEX,
    }

    def test_send_time_out_is_noticed_and_the_transfer_goes_on_byte_for_byte(self):
        standin = self.guest.standin
        term = self.start_terminal("/rig/9600", "HUGE.HEX")
        standin.pause()
        try:
            term.send_keys("F1")
            term.wait_for_text("<<TIME OUT>>", timeout=60)
            # The UART holds its character; the driver the port's queue.
            self.assertEqual(self.guest.probe()["outq"], "128")
        finally:
            standin.resume()
        term.wait_for_text(" End Transmision...", timeout=60)
        received = standin.wait_received(lambda got: len(got) >= len(HUGE_HEX), timeout=30,
                                         what="the whole file")
        # Not a byte lost or sent twice by the sends that were done again.
        self.assertEqual(received, HUGE_HEX)
        term.wait_for_text("ALL RECORDS SOUND")
        self.assertEqual(self.end(), (0, ""))


@unittest.skipIf(SKIP_REASON, SKIP_REASON)
class SendFromAScript(RigCase):
    """dorlink --send at 1200 bits per second from the guest's shell, with
    no terminal: the file reaches the stand-in byte for byte, the awaited
    answer comes, and the driver holds the line's settings as before."""

    line = "standin"
    standin_options = ("--no-greeting",)
    files = {
        "/rig/1200/DORCOMM.DAT": settings_file(1200, "N", 8, 1),
        "/rig/1200/LINK.HEX": LINK_HEX,
    }

    def tearDown(self):
        pass  # no dorlink on the console to end: the send ends by itself

    def test_send_and_the_programmers_answer(self):
        sent = LINK_HEX[:LINK_HEX.index(b"\x1a")]
        standin = self.guest.standin
        before = len(standin.received())
        found = self.guest.check("stty -F /dev/ttyS1 -g")
        began = time.monotonic()
        status, output = self.guest.command(
            "cd /rig/1200 && DORLINK_PORT=/dev/ttyS1 dorlink --send=LINK.HEX "
            "--expect='ALL RECORDS SOUND' --timeout=60 </dev/null >/tmp/send.out "
            "2>/tmp/send.err; echo $?; cat /tmp/send.err", timeout=120)
        self.assertEqual((status, output), (0, "0\n"))
        # About 900 characters at 120 a second.
        self.assertGreater(time.monotonic() - began, 5)
        self.assertIn("LOADED 256 BYTES IN 17 RECORDS, ALL RECORDS SOUND",
                      self.guest.check("cat /tmp/send.out"))
        self.assertEqual(standin.received()[before:before + len(sent)], sent)
        self.assertEqual(self.guest.check("stty -F /dev/ttyS1 -g"), found)


if __name__ == "__main__":
    if SKIP_REASON:
        print("UART rig: skipped: %s" % SKIP_REASON)
    else:
        print("UART rig: %s (%s)" % ("KVM" if PARTS.accel == "kvm" else "plain emulation",
                                     PARTS.accel_note))
    unittest.main(argv=UNITTEST_ARGV)
