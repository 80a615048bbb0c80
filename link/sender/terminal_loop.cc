// Placeholder; replaced by the real terminal_loop.
