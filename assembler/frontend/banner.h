// The banner lines of korvex, shown at the start of every pass and at the
// head of the catalog. Their text is the dialogue's own and stays as it
// is: the version in the title line does not follow the build's.
#pragma once

namespace korvex {

constexpr const char* kTitleLine = "TARNWICK KORVEX (tm) VERSION 1.2D";
constexpr const char* kMakerNotice = "COPYRIGHT (C) TARNWICK";

}  // namespace korvex
