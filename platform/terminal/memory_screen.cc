// Placeholder; replaced by the real memory_screen.
