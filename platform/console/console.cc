// Placeholder; replaced by the real console.
