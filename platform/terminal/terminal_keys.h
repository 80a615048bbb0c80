// The keys that ncurses reports, as the keyboard poll of the old console
// returned them: one character, or a zero byte and a key code for the
// function and cursor keys.
#pragma once

#include "platform/terminal/screen.h"

namespace platform {

// result and value as wget_wch gave them. Function keys F1 to F12 (also
// with Shift, Ctrl or Alt), Shift-Tab, the cursor keys, Home, End, Page
// Up, Page Down, Insert and Delete become extended keys with their codes,
// any other key the terminal reports an extended key with code 0;
// Backspace (also the DEL byte that many terminals send for it) becomes
// the character 8 and the keypad Enter the character 13; characters are
// taken by their code page 437 code. A resize, a mouse event and a
// character that the code page lacks come back as no key.
Key TranslateTerminalKey(int result, unsigned value);

}  // namespace platform
