// The formats korvex writes: each with the name that --format takes, the
// menu code of the dialogue that writes it (if any), and the writer that
// puts its bytes into the report channel. The menu and the batch mode
// both run a format through this one table, so the batch bytes are the
// dialogue's file bytes for that operation (less the page-eject line and
// the closing fill, which belong to the dialogue's output file). Adding a
// format is one entry in the table in formats.cc.
#pragma once

#include <string_view>
#include <vector>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"

namespace korvex {

struct Format {
  const char* name;  // as --format takes it
  char menuCode;     // the dialogue's operation code, 0 for none
  const char* what;  // one line for --help
  bool readsWords;   // the writer reads the words of the design's image
  // The design's image is computed once per run and handed to each.
  void (*write)(const Design& design, const DesignImage& image, Channels& channels);
};

// Runs the format's writer on the design's image, whose words are
// computed first when the writer reads them and they are not yet.
void WriteFormat(const Format& format, const Design& design, DesignImage& image,
                 Channels& channels);

// Every format, the default of the batch mode (intel-hex) first.
const std::vector<Format>& Formats();

// The format of that name, or null.
const Format* FindFormat(std::string_view name);
// The format of that menu code, or null.
const Format* FindMenuFormat(char menuCode);

}  // namespace korvex
