// Placeholder; replaced by the real setup_dialogue.
