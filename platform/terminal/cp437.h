// The code page 437 character set of the text screen: each of the 256
// codes as the Unicode character that shows it, and the way back for
// characters typed on a Unicode keyboard.
#pragma once

namespace platform {

// The Unicode character shown for a code page 437 code. Code 0 shows as
// a blank, as on the old screen.
char32_t Cp437ToUnicode(unsigned char code);

// The code page 437 code of a Unicode character, or -1 when the code page
// has none. Codes 32 to 126 map to themselves.
int UnicodeToCp437(char32_t character);

}  // namespace platform
