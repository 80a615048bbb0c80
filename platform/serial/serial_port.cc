// Placeholder; replaced by the real serial_port.
