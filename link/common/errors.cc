// Placeholder; replaced by the real errors.
