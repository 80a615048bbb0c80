// The code page 437 character set of the text screen: each of the 256
// codes as the Unicode character that shows it, the way back for
// characters typed on a Unicode keyboard, and the box-drawing codes that
// the programs' frames are drawn with.
#pragma once

namespace platform {

// Codes 179 to 218 draw boxes; the named ones are those the frames of the
// link programs' screens are drawn with.
namespace box {
constexpr unsigned char kFirst = 179;
constexpr unsigned char kLast = 218;
constexpr unsigned char kSingleVertical = 179;             // │
constexpr unsigned char kDoubleVerticalSingleLeft = 182;   // ╢
constexpr unsigned char kDoubleVertical = 186;             // ║
constexpr unsigned char kDoubleTopRight = 187;             // ╗
constexpr unsigned char kDoubleBottomRight = 188;          // ╝
constexpr unsigned char kSingleHorizontal = 196;           // ─
constexpr unsigned char kDoubleVerticalSingleRight = 199;  // ╟
constexpr unsigned char kDoubleBottomLeft = 200;           // ╚
constexpr unsigned char kDoubleTopLeft = 201;              // ╔
constexpr unsigned char kDoubleHorizontal = 205;           // ═
}  // namespace box

// The Unicode character shown for a code page 437 code. Code 0 shows as
// a blank, as on the old screen.
char32_t Cp437ToUnicode(unsigned char code);

// The code page 437 code of a Unicode character, or -1 when the code page
// has none. Codes 32 to 126 map to themselves.
int UnicodeToCp437(char32_t character);

}  // namespace platform
