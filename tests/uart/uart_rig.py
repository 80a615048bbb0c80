"""The UART rig: dorlink on the 8250/16550 serial driver of a virtual
machine, with the programmer stand-in on the host end of the line.

    from uart_rig import Guest, find_parts

    parts = find_parts()                      # or raises RigUnavailable
    with Guest(parts, dorlink, files={"/rig/DORCOMM.DAT": data}) as guest:
        guest.start_dorlink("/rig")
        guest.term.wait_for_text("with Programmer :? ")
        guest.probe()                         # {"ospeed": "9600", "rts": "1", ...}

The guest (QEMU, under KVM when /dev/kvm can be used, else plain
emulation) boots a kernel unpacked from Debian's linux-image-cloud-amd64
(serial driver built in) with an initramfs made here: a static busybox,
the init of guest/init, the probe of guest/uart_probe.cc (built static),
dorlink with the shared libraries it was linked with and the terminfo
entry of xterm, and the files the test gives. Its three serial ports:

    ttyS0  the console dorlink runs on: QEMU's standard input and output,
           inside an 80 by 25 tmux pane (tests/e2e/terminal_harness.py),
           so that the test types keys and reads the screen as there
    ttyS1  the line: the terminal side of the stand-in's pseudo-terminal,
           opened by QEMU, which sets on it the rate and framing that the
           guest's driver programmed into the UART (so the stand-in paces
           at the line rate dorlink chose)
    ttyS2  the control line: a socket on which the test sends shell
           commands to the guest's init and reads their output

QEMU's monitor, on a socket of its own, puts a break on the line
(send_break): the UART receives it as it would from a programmer.

scripts/install-uart-rig installs QEMU and unpacks the kernel and busybox
into a cache directory; find_parts runs it and raises RigUnavailable with
the reason when it fails.
"""

import fcntl
import os
import select
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import termios
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from standin_support import StandIn  # noqa: E402
from terminal_harness import TerminalSession  # noqa: E402

KERNEL_COMMAND_LINE = "console=ttyS2 quiet loglevel=3 panic=-1 rdinit=/init"
TERMINFO_PLACES = ("/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo")
LOCALE = "/usr/lib/locale/C.utf8"
KVM_TRIAL_SECONDS = 10


class RigUnavailable(Exception):
    """The rig cannot run on this machine; the message says why."""


class Parts:
    def __init__(self, qemu, kernel, busybox):
        self.qemu = qemu
        self.kernel = kernel
        self.busybox = busybox
        self.accel = "tcg"  # or "kvm"; see choose_accel
        self.accel_note = ""


def find_parts():
    """Runs scripts/install-uart-rig and returns the parts it set up."""
    script = os.path.join(SOURCE, "scripts", "install-uart-rig")
    result = subprocess.run([script], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    if result.returncode != 0:
        raise RigUnavailable(result.stderr.strip() or "scripts/install-uart-rig failed")
    cache = result.stdout.strip().splitlines()[-1]
    qemu = shutil.which("qemu-system-x86_64")
    kernel = os.path.join(cache, "vmlinuz")
    busybox = os.path.join(cache, "busybox")
    for path in (qemu, kernel, busybox):
        if not path or not os.path.exists(path):
            raise RigUnavailable("missing after set-up: %s" % path)
    return Parts(qemu, kernel, busybox)


def choose_accel(parts, dorlink, wanted=None):
    """Sets parts.accel: KVM when /dev/kvm is there and boots the guest
    within a few seconds, else plain emulation. Some hosts offer a
    /dev/kvm that cannot run a stock kernel (a paravirtual nested KVM
    stalls in the kernel's decompressor and then fails), so the first
    boot under KVM is a trial. wanted ("kvm" or "tcg", from
    $KVR_RIG_ACCEL) skips the trial."""
    wanted = wanted or os.environ.get("KVR_RIG_ACCEL", "auto")
    if wanted in ("kvm", "tcg"):
        parts.accel, parts.accel_note = wanted, "chosen by KVR_RIG_ACCEL"
        return
    if not (os.path.exists("/dev/kvm") and os.access("/dev/kvm", os.R_OK | os.W_OK)):
        parts.accel, parts.accel_note = "tcg", "no usable /dev/kvm"
        return
    parts.accel = "kvm"
    try:
        with Guest(parts, dorlink, line="pty", boot_timeout=KVM_TRIAL_SECONDS):
            parts.accel_note = "/dev/kvm boots the guest"
    except (TimeoutError, RuntimeError) as failure:
        parts.accel = "tcg"
        parts.accel_note = ("/dev/kvm is there but did not boot the guest within %d s (%s)"
                            % (KVM_TRIAL_SECONDS, str(failure).splitlines()[0]))


# -- the initramfs ---------------------------------------------------------

class Initramfs:
    """An initramfs in the "newc" cpio format, built in memory."""

    def __init__(self):
        self.entries = {}  # guest path -> (mode, data, device)

    def directory(self, path):
        parts = path.strip("/").split("/")
        for i in range(1, len(parts) + 1):
            self.entries.setdefault("/".join(parts[:i]), (stat.S_IFDIR | 0o755, b"", (0, 0)))

    def file(self, path, data, mode=0o644):
        self.directory(os.path.dirname(path))
        self.entries[path.strip("/")] = (stat.S_IFREG | mode, data, (0, 0))

    def copy(self, host_path, guest_path=None, mode=None):
        with open(host_path, "rb") as f:
            data = f.read()
        if mode is None:
            mode = os.stat(host_path).st_mode & 0o777
        self.file(guest_path or host_path, data, mode)

    def symlink(self, path, target):
        self.directory(os.path.dirname(path))
        self.entries[path.strip("/")] = (stat.S_IFLNK | 0o777, target.encode(), (0, 0))

    def device(self, path, major, minor):
        self.directory(os.path.dirname(path))
        self.entries[path.strip("/")] = (stat.S_IFCHR | 0o600, b"", (major, minor))

    def bytes(self):
        out = bytearray()

        def add(number, name, mode, data, device):
            name_bytes = name.encode() + b"\0"
            fields = (number, mode, 0, 0, 1, 0, len(data), 0, 0, device[0], device[1],
                      len(name_bytes), 0)
            out.extend(b"070701" + b"".join(b"%08X" % f for f in fields))
            out.extend(name_bytes)
            out.extend(b"\0" * (-len(out) % 4))
            out.extend(data)
            out.extend(b"\0" * (-len(out) % 4))

        for number, name in enumerate(sorted(self.entries), start=1):
            mode, data, device = self.entries[name]
            add(number, name, mode, data, device)
        add(0, "TRAILER!!!", 0, b"", (0, 0))
        return bytes(out)


def shared_libraries(program):
    """The shared libraries and the loader that program is linked with."""
    result = subprocess.run(["ldd", program], stdout=subprocess.PIPE, text=True, check=True)
    paths = []
    for line in result.stdout.splitlines():
        words = line.split()
        if "=>" in words:
            at = words.index("=>")
            if at + 1 < len(words) and words[at + 1].startswith("/"):
                paths.append(words[at + 1])
        elif words and words[0].startswith("/"):
            paths.append(words[0])
    return paths


def terminfo_entry(name="xterm"):
    for place in TERMINFO_PLACES:
        path = os.path.join(place, name[0], name)
        if os.path.exists(path):
            return path
    raise RigUnavailable("no terminfo entry for %s" % name)


def build_probe(directory):
    """guest/uart_probe.cc, built static for the guest."""
    output = os.path.join(directory, "uart_probe")
    subprocess.run(["c++", "-std=c++17", "-static", "-O2", "-Wall", "-Wextra", "-Werror",
                    "-o", output, os.path.join(HERE, "guest", "uart_probe.cc")], check=True)
    return output


def guest_image(parts, dorlink, probe, files):
    image = Initramfs()
    for path in ("bin", "dev", "proc", "sys", "tmp", "rig"):
        image.directory(path)
    image.device("dev/console", 5, 1)
    image.copy(parts.busybox, "bin/busybox", 0o755)
    image.copy(os.path.join(HERE, "guest", "init"), "init", 0o755)
    image.copy(probe, "bin/uart_probe", 0o755)
    image.copy(dorlink, "bin/dorlink", 0o755)
    for library in shared_libraries(dorlink):
        image.copy(os.path.realpath(library), library, 0o755)
    image.copy(terminfo_entry(), "usr/share/terminfo/x/xterm", 0o644)
    # The C.UTF-8 locale, so that dorlink writes code page 437 as UTF-8.
    for directory, _, names in os.walk(LOCALE):
        for name in names:
            path = os.path.join(directory, name)
            image.copy(path, path, 0o644)
    for path, data in files.items():
        image.file(path, data)
    return image.bytes()


class HostLine:
    """The host end of the line held by the test itself: a pseudo-terminal
    whose terminal side QEMU opens, for tests that play the programmer
    byte by byte."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.got = b""

    def write(self, data):
        os.write(self.master, data)

    def read_available(self, wait=0.0):
        """What has arrived, waiting at most wait seconds for the first."""
        readable, _, _ = select.select([self.master], [], [], wait)
        while readable:
            self.got += os.read(self.master, 65536)
            readable, _, _ = select.select([self.master], [], [], 0)
        return self.got

    def read_until(self, predicate, timeout=10.0, what="bytes"):
        deadline = time.monotonic() + timeout
        while not predicate(self.got):
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("waited %.1f s for %s; the line holds %r"
                                   % (timeout, what, self.got[-200:]))
            self.read_available(left)
        return self.got

    def fill(self, byte):
        """Fills the way from QEMU to the test with byte, written on the
        terminal side as QEMU writes there, until it takes no more: from
        then on the guest's UART sends only as the test takes characters.
        Returns the count written."""
        flags = fcntl.fcntl(self.slave, fcntl.F_GETFL)
        fcntl.fcntl(self.slave, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        count = 0
        try:
            # The kernel moves what was written on into the reading side's
            # line buffer a little later, which makes room again: full is
            # when a pause makes none.
            while True:
                written = 0
                while True:
                    try:
                        written += os.write(self.slave, byte * 256)
                    except BlockingIOError:
                        break
                count += written
                if written == 0 and count > 0:
                    return count
                time.sleep(0.1)
        finally:
            fcntl.fcntl(self.slave, fcntl.F_SETFL, flags)

    def take(self, count):
        """Takes count more characters from the line (into got)."""
        deadline = time.monotonic() + 10.0
        while count > 0:
            readable, _, _ = select.select([self.master], [], [],
                                           max(0.0, deadline - time.monotonic()))
            if not readable:
                raise TimeoutError("the line stopped with %d characters to take; it holds %r"
                                   % (count, self.got[-200:]))
            data = os.read(self.master, count)
            self.got += data
            count -= len(data)

    def settings(self):
        """What QEMU set on the terminal side: termios.tcgetattr's list."""
        return termios.tcgetattr(self.slave)

    def close(self):
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass


# -- the guest -------------------------------------------------------------

class Guest:
    """A booted guest with dorlink, its console in tmux, the host end of
    its line (the stand-in, or with line="pty" a HostLine) and the control
    line connected."""

    def __init__(self, parts, dorlink, files=None, line="standin", standin_options=(),
                 boot_timeout=None):
        self.parts = parts
        self.dorlink = dorlink
        self.files = dict(files or {})
        self.line_kind = line
        self.standin_options = list(standin_options)
        self.boot_timeout = boot_timeout or (20.0 if parts.accel == "kvm" else 120.0)
        self.dir = tempfile.mkdtemp(prefix="uart-rig-")
        self.term = None
        self.standin = None
        self.line = None
        self.control = None
        self.monitor_path = os.path.join(self.dir, "monitor.sock")
        self.boot_seconds = None
        self._pending = b""
        self._next_id = 1

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def qemu_command(self, initrd, control, line_path):
        accel = ["-accel", "kvm", "-cpu", "host"] if self.parts.accel == "kvm" else \
                ["-accel", "tcg", "-cpu", "max"]
        return [self.parts.qemu, "-nodefaults", "-no-user-config", "-no-reboot",
                "-machine", "pc"] + accel + [
                "-m", "256M", "-smp", "1", "-display", "none",
                "-monitor", "unix:%s,server=on,wait=off" % self.monitor_path,
                "-kernel", self.parts.kernel, "-initrd", initrd,
                "-append", KERNEL_COMMAND_LINE,
                "-chardev", "stdio,id=console,signal=off", "-serial", "chardev:console",
                "-chardev", "serial,id=line,path=%s" % line_path, "-serial", "chardev:line",
                "-chardev", "socket,id=control,path=%s,server=on,wait=off" % control,
                "-serial", "chardev:control"]

    def start(self):
        probe = build_probe(self.dir)
        initrd = os.path.join(self.dir, "initrd.cpio")
        with open(initrd, "wb") as f:
            f.write(guest_image(self.parts, self.dorlink, probe, self.files))
        if self.line_kind == "pty":
            self.line = HostLine()
            line_path = self.line.path
        else:
            self.standin = StandIn(os.path.join(SOURCE, "tools"), self.dir, *self.standin_options)
            line_path = self.standin.path
        control = os.path.join(self.dir, "control.sock")
        started = time.monotonic()
        self.term = TerminalSession(self.qemu_command(initrd, control, line_path), cwd=self.dir)
        self.term.start()
        deadline = started + self.boot_timeout
        while self.control is None:
            connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                connection.connect(control)
                self.control = connection
            except OSError:
                connection.close()
                if time.monotonic() > deadline or not self.term.is_running():
                    raise RuntimeError("QEMU did not start; screen:\n" + self.term.screen_text())
                time.sleep(0.02)
        self._read_until(b"@@READY@@\n", deadline)
        self.boot_seconds = time.monotonic() - started

    def close(self):
        if self.control is not None:
            self.control.close()
            self.control = None
        if self.term is not None:
            self.term.close()  # ends QEMU with the tmux server
            self.term = None
        if self.standin is not None:
            self.standin.close()
            self.standin = None
        if self.line is not None:
            self.line.close()
            self.line = None
        shutil.rmtree(self.dir, ignore_errors=True)

    # -- the control line --------------------------------------------------

    def _read_until(self, end, deadline):
        while end not in self._pending:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the guest did not answer %r; control line:\n%s\nscreen:\n%s"
                                   % (end, self._pending.decode(errors="replace"),
                                      self.term.screen_text() if self.term else ""))
            self.control.settimeout(left)
            try:
                data = self.control.recv(65536)
            except socket.timeout:
                continue
            if not data:
                raise RuntimeError("the control line closed; it held:\n"
                                   + self._pending.decode(errors="replace"))
            self._pending += data
        before, _, self._pending = self._pending.partition(end)
        return before

    def command(self, text, timeout=10.0):
        """Runs one shell command line in the guest; (status, output)."""
        number = self._next_id
        self._next_id += 1
        self.control.sendall(b"%d %s\n" % (number, text.encode()))
        deadline = time.monotonic() + timeout
        try:
            self._read_until(b"@@BEGIN %d@@\n" % number, deadline)
            output = self._read_until(b"@@END %d " % number, deadline)
            status = self._read_until(b"@@\n", deadline)
        except TimeoutError as failure:
            raise TimeoutError("%s\nthe guest's serial ports:\n%s"
                               % (failure, self._serial_report())) from None
        return int(status), output.decode(errors="replace")

    def _serial_report(self):
        """The driver's own account of its ports (counters of characters
        and of line errors), asked for on the control line after a command
        went unanswered."""
        number = self._next_id
        self._next_id += 1
        self._pending = b""
        try:
            self.control.sendall(b"\n%d cat /proc/tty/driver/serial\n" % number)
            deadline = time.monotonic() + 5
            self._read_until(b"@@BEGIN %d@@\n" % number, deadline)
            return self._read_until(b"@@END %d " % number, deadline).decode(errors="replace")
        except (TimeoutError, OSError) as failure:
            return "(no answer: %s)" % str(failure).splitlines()[0]

    def check(self, text, timeout=10.0):
        status, output = self.command(text, timeout)
        if status != 0:
            raise AssertionError("guest command %r failed with %d: %s" % (text, status, output))
        return output

    def send_break(self):
        """A break on the line towards the guest, through QEMU's monitor."""
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as monitor:
            monitor.settimeout(10)
            monitor.connect(self.monitor_path)
            said = b""
            for command in (b"", b"chardev-send-break line\n"):
                monitor.sendall(command)
                while not said.endswith(b"(qemu) "):
                    data = monitor.recv(4096)
                    if not data:
                        raise RuntimeError("the monitor closed: %r" % said)
                    said += data
                if command:
                    answer = said.split(command.strip(), 1)[-1]
                    if b"rror" in answer:
                        raise RuntimeError("the monitor refused the break: %r" % answer)
                said = b""

    def probe(self, device="/dev/ttyS1"):
        """What the driver holds for device, as a dictionary of texts."""
        values = {}
        for line in self.check("uart_probe show %s" % device).splitlines():
            name, _, value = line.partition("=")
            values[name] = value
        return values

    # -- dorlink -----------------------------------------------------------

    def start_dorlink(self, directory="/rig", port=None):
        self.check("start_dorlink %s %s" % (directory, port or ""))

    def dorlink_exit(self, timeout=10.0):
        """Waits for dorlink to end; (status, standard error text)."""
        deadline = time.monotonic() + timeout
        while True:
            status, output = self.command("cat /tmp/dorlink.status")
            if status == 0:
                return int(output), self.check("cat /tmp/dorlink.err")
            if time.monotonic() > deadline:
                raise TimeoutError("dorlink did not end within %.1f s; screen:\n%s"
                                   % (timeout, self.term.screen_text()))
            time.sleep(0.05)

    def dorlink_running(self):
        return self.command("test -e /tmp/dorlink.status")[0] != 0
