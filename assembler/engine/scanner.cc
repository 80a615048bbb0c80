// Placeholder; replaced by the real scanner.
