"""The programmer stand-in (tools/programmer-standin) as the tests run it:
on a pseudo-terminal of its own, recording every byte it receives."""

import os
import subprocess
import sys
import time

# A byte that no record or answer holds, written to the line as a mark.
MARK = b"~"


class StandIn:
    def __init__(self, tools, directory, *options):
        """Starts tools/programmer-standin with its record in directory."""
        self.record = os.path.join(directory, "received.bin")
        program = os.path.join(tools, "programmer-standin")
        self.process = subprocess.Popen(
            [sys.executable, program, "--record", self.record] + list(options),
            stdout=subprocess.PIPE, text=True)
        self.path = self.process.stdout.readline().strip()
        if not self.path.startswith("/dev/"):
            raise RuntimeError("the stand-in printed %r" % self.path)

    def received(self):
        try:
            with open(self.record, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return b""

    def wait_received(self, predicate, timeout=30.0, what="bytes"):
        """What it has received once predicate holds for it. Its answers on
        the line can come before the last bytes are in the record."""
        deadline = time.monotonic() + timeout
        while True:
            data = self.received()
            if predicate(data):
                return data
            if time.monotonic() > deadline:
                raise TimeoutError("waited %.1f s for %s; the stand-in received %d bytes: %r"
                                   % (timeout, what, len(data), data[-200:]))
            time.sleep(0.02)

    def wait_for_length(self, expected, timeout=30.0):
        """What it has received once it holds at least as many bytes as
        expected (to be compared with expected)."""
        return self.wait_received(lambda data: len(data) >= len(expected), timeout,
                                  "%d bytes" % len(expected))

    def drained(self, timeout=30.0):
        """What it has received once everything that was on the line has
        come in. For when the sender has ended: a mark written to the line
        behind what it sent arrives after all of that, and is left out of
        what this returns. The line stays open until the mark is in."""
        line = os.open(self.path, os.O_WRONLY | os.O_NOCTTY)
        try:
            os.write(line, MARK)
            data = self.wait_received(lambda data: data.endswith(MARK), timeout,
                                      "the mark written behind what was on the line")
        finally:
            os.close(line)
        return data[:-len(MARK)]

    def pause(self):
        self.process.send_signal(19)  # SIGSTOP: the programmer takes nothing more

    def resume(self):
        self.process.send_signal(18)  # SIGCONT

    def close(self):
        self.resume()
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()
