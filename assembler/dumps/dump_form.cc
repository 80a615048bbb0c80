// Recognition of the dump forms and the common reader.
#include "assembler/dumps/dump_form.h"

#include "assembler/dumps/ascii_hex.h"
#include "assembler/dumps/binary_image.h"
#include "assembler/dumps/intel_hex.h"
#include "assembler/dumps/s_records.h"

namespace korvex::dumps {
namespace {

// Decides which form a dump has, converts between forms and their names, and passes the dump to
// the matching reader. Recognition tests the text forms one after another and falls back to
// binary, so it gives an answer for any content, even an empty dump. It looks only at the opening
// and the kind of bytes; broken records come to light in the reader.
bool WhiteSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Every byte before the end mark is printable or white space, apart from
// the framing bytes that the form itself allows.
bool TextUpToEndMark(std::string_view dump, std::string_view framing) {
  for (unsigned char c : dump) {
    // Bytes after the end mark are not tested; SplitDumpLines cuts the dump at the same byte.
    if (c == 0x1A) return true;
    if (WhiteSpace(c) || (c >= 0x20 && c < 0x7F)) continue;
    if (framing.find(static_cast<char>(c)) != std::string_view::npos) continue;
    return false;
  }
  return true;
}

}  // namespace

DumpForm RecogniseDumpForm(std::string_view dump) {
  size_t first = 0;
  while (first < dump.size() && WhiteSpace(dump[first])) ++first;
  const std::string_view rest = dump.substr(first);
  // The dump is tested beyond its first byte because a binary image may happen to begin with 3A,
  // the code of ':'.
  if (!rest.empty() && rest[0] == ':' && TextUpToEndMark(dump, "")) return DumpForm::kIntelHex;
  if (rest.size() >= 2 && rest[0] == 'S' && rest[1] >= '0' && rest[1] <= '9' &&
      TextUpToEndMark(dump, "")) {
    return DumpForm::kSRecords;
  }
  if (rest.substr(0, 2) == "\x02\x01" && rest.find('\x03') != std::string_view::npos &&
      TextUpToEndMark(dump, "\x02\x01\x03")) {
    return DumpForm::kAsciiHex;
  }
  return DumpForm::kBinary;
}

std::string_view DumpFormName(DumpForm form) {
  switch (form) {
    case DumpForm::kIntelHex: return "intel-hex";
    case DumpForm::kAsciiHex: return "ascii-hex";
    case DumpForm::kSRecords: return "srec";
    case DumpForm::kBinary: break;
  }
  return "binary";
}

std::optional<DumpForm> ParseDumpFormName(std::string_view name) {
  for (DumpForm form : kDumpForms) {
    // Comparing with DumpFormName keeps both directions in step; the match is exact, so upper case
    // is not accepted.
    if (name == DumpFormName(form)) return form;
  }
  return std::nullopt;
}

std::string DumpFormNames() {
  std::string names;
  for (DumpForm form : kDumpForms) {
    if (!names.empty()) names += ", ";
    names += DumpFormName(form);
  }
  return names;
}

DumpReading ReadDump(std::string_view dump, DumpForm form, int inputs) {
  const int addressCount = 1 << inputs;
  switch (form) {
    case DumpForm::kIntelHex: return ReadIntelHexDump(dump, addressCount);
    case DumpForm::kAsciiHex: return ReadAsciiHexDump(dump, addressCount);
    case DumpForm::kSRecords: return ReadSRecordDump(dump, addressCount);
    case DumpForm::kBinary: break;
  }
  return ReadBinaryDump(dump, inputs);
}

}  // namespace korvex::dumps
