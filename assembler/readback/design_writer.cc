// Writing a recovered design.
#include "assembler/readback/design_writer.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include "assembler/design/design.h"
#include "assembler/design/number_text.h"
#include "assembler/engine/design_image.h"
#include "assembler/language/design_acceptance.h"
#include "assembler/language/design_loader.h"
#include "assembler/language/keyword_lines.h"
#include "platform/files/sink.h"

namespace korvex::readback {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kCandidatesPerItem = 64;  // addresses weighed for one uncovered item

std::string Printable(const std::string& text) {
  std::string shown;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    shown += u >= 0x20 && u < 0x7F ? c : '?';
  }
  return shown;
}

std::string Clipped(std::string line) {
  if (line.size() > static_cast<size_t>(kSignificantColumns)) line.resize(kSignificantColumns);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// "FROM NAME"; a name too long for the line keeps its end, where the
// file's own name is.
std::string FromLine(const std::string& dumpName) {
  const std::string name = Printable(dumpName);
  const size_t room = static_cast<size_t>(kSignificantColumns) - 5;
  if (name.size() <= room) return Clipped("FROM " + name);
  return Clipped("FROM ..." + name.substr(name.size() - (room - 3)));
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A line of names that the loader would take for the FUNCTION TABLE or
// DESCRIPTION keyword is indented by one blank.
std::string Guarded(std::string line) {
  return LineKeyword(line) != Keyword::kNone ? " " + line : line;
}

// Words laid out in lines of at most 79 columns: the first line begins
// with lead, the others with indent blanks; words separated by a blank,
// or by nothing when packed.
std::vector<std::string> Wrapped(const std::string& lead, const std::vector<std::string>& words,
                                 size_t indent, bool packed = false) {
  std::vector<std::string> lines = {lead};
  bool fresh = true;  // nothing after the lead yet
  for (const std::string& word : words) {
    const std::string& line = lines.back();
    const std::string separator = packed || line.empty() || line.back() == ' ' ? "" : " ";
    if (!fresh && line.size() + separator.size() + word.size() > static_cast<size_t>(kSignificantColumns)) {
      lines.push_back(std::string(indent, ' ') + word);
      continue;
    }
    lines.back() += separator + word;
    fresh = false;
  }
  for (std::string& line : lines) line = Guarded(Clipped(line));
  return lines;
}

// How the equations are written: "O1 = I1 * /I2 + I3", or, where that
// does not fit the limits, "O1=I1*/I2+I3", which the loader reads alike.
enum class Spacing { kBlanks, kPacked };

// The words of a right side: names with their '/', and the operators, so
// that a line may break before any operator.
std::vector<std::string> ExpressionWords(const Expression& expression, const DesignPins& pins,
                                         Spacing spacing) {
  std::vector<std::string> words;
  const std::string blank = spacing == Spacing::kBlanks ? " " : "";
  auto add = [&](const std::string& op, const std::string& word) {
    if (!words.empty()) words.push_back(op + blank + word);
    else words.push_back(word);
  };
  // The constants: 'L' and 'H' at every address, from the shortest name.
  if (expression.groups.empty() ||
      (expression.groups.size() == 1 && expression.groups[0].size() == 1 &&
       expression.groups[0][0].empty())) {
    const std::string& name = *std::min_element(
        pins.inputs.begin(), pins.inputs.end(),
        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    words = {name, (expression.groups.empty() ? "*" : "+") + blank + "/" + name};
    return words;
  }
  std::string pending = "+";
  for (const XorGroup& group : expression.groups) {
    for (const Product& product : group) {
      for (const Factor& factor : product) {
        const int k = static_cast<int>(std::bitset<16>(factor.inputs).count());
        // A chain of k literals with m written '/' is true when an odd
        // number of its inputs is 'H' exactly when m + k is odd: one '/'
        // on the first literal where needed.
        bool slash = (k + (factor.odd ? 1 : 0)) % 2 == 1;
        for (int i = 0; i < 16; ++i) {
          if (!((factor.inputs >> i) & 1)) continue;
          add(pending, (slash ? "/" : "") + pins.inputs[i]);
          slash = false;
          pending = ":*:";
        }
        pending = "*";
      }
      pending = ":+:";
    }
    pending = "+";
  }
  return words;
}

// The addresses of the function table, in rising order.
std::vector<int> ChooseVectors(const PartType& part, const std::vector<OutputForm>& forms,
                               const std::vector<uint8_t>& image, int room) {
  const int count = part.AddressCount();
  std::vector<int> chosen;
  if (room <= 0) return chosen;
  if (count <= room) {
    for (int a = 0; a < count; ++a) chosen.push_back(a);
    return chosen;
  }
  // What the table must show: every product true once, every output that
  // has both levels at both.
  std::vector<TruthColumn> items;
  for (size_t k = 0; k < forms.size(); ++k) {
    const TruthColumn level = OutputColumn(image, part.inputs, static_cast<int>(k));
    const int high = HighCount(level);
    if (high == 0 || high == count) continue;
    items.push_back(level);
    items.push_back(Complement(level));
    for (const XorGroup& group : forms[k].expression.groups) {
      for (const Product& product : group) {
        TruthColumn where;
        where.inputs = part.inputs;
        for (int a = 0; a < count; ++a) {
          if (ProductTrue(product, a)) where.Set(a);
        }
        if (HighCount(where) > 0) items.push_back(where);
      }
    }
  }
  std::vector<bool> shown(items.size(), false);
  std::vector<bool> taken(count, false);
  for (size_t i = 0; i < items.size() && static_cast<int>(chosen.size()) < room; ++i) {
    if (shown[i]) continue;
    // Of the first addresses where the item is true, the one that shows
    // the most items not yet shown.
    int best = -1, bestGain = -1, weighed = 0;
    for (int a = 0; a < count && weighed < kCandidatesPerItem; ++a) {
      if (!items[i].At(a)) continue;
      ++weighed;
      int gain = 0;
      for (size_t j = i; j < items.size(); ++j) gain += !shown[j] && items[j].At(a);
      if (gain > bestGain) {
        best = a;
        bestGain = gain;
      }
    }
    taken[best] = true;
    chosen.push_back(best);
    for (size_t j = i; j < items.size(); ++j) {
      if (items[j].At(best)) shown[j] = true;
    }
  }
  // Then addresses spread over the part: an odd multiplier walks every
  // address once.
  for (long i = 0; i < count && static_cast<int>(chosen.size()) < room; ++i) {
    const int a = static_cast<int>((i * 2654435761L) & (count - 1));
    if (!taken[a]) {
      taken[a] = true;
      chosen.push_back(a);
    }
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

long StoredCharacters(const std::vector<std::string>& lines) {
  long count = 0;
  for (const std::string& line : lines) count += StoredLineLength(line);
  return count;
}

// Whether text loads and is accepted as a design whose image, at every
// address of the part, is the image's output bits.
bool Proven(const std::string& text, const PartType& part, const std::vector<uint8_t>& image,
            long& characters, int& lines) {
  auto design = std::make_unique<Design>();
  platform::NullSink console;
  const bool accepted = LoadAcceptedDesign(text, *design, console);
  characters = design->store.totalChars;
  lines = static_cast<int>(design->store.totalLines);
  if (!accepted || design->header.inputCount != part.inputs ||
      design->header.outputCount != part.outputs) {
    return false;
  }
  const DesignImage loaded = ComputeDesignImage(*design);
  for (int a = 0; a < part.AddressCount(); ++a) {
    if (loaded.device.words[a] != (image[a] & part.OutputMask())) return false;
  }
  return true;
}

// The equation of an output, over lines: "O1 = " or "O1=" before it, its
// continuation lines indented by 4 blanks, or not at all when packed (they
// begin with an operator).
std::vector<std::string> EquationLines(const std::string& output, const Expression& expression,
                                       const DesignPins& pins, Spacing spacing) {
  if (spacing == Spacing::kBlanks) {
    return Wrapped(output + " = ", ExpressionWords(expression, pins, spacing), 4);
  }
  return Wrapped(output + "=", ExpressionWords(expression, pins, spacing), 0, true);
}

// The function table's columns: aligned under the names when a line holds
// them, else the names over several lines and the levels side by side.
struct TableLayout {
  std::vector<std::string> columns;
  std::vector<size_t> at;  // where each column's level stands, when aligned
  bool aligned = false;
  std::vector<std::string> header;
  size_t vectorWidth = 0;
  size_t dashes = 0;
};

TableLayout LayTable(const PartType& part, const DesignPins& pins,
                     const std::vector<std::string>& outputNames) {
  TableLayout table;
  table.columns = pins.inputs;
  table.columns.insert(table.columns.end(), outputNames.begin(), outputNames.end());
  std::string headerLine;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    if (c > 0) headerLine += static_cast<int>(c) == part.inputs ? "  " : " ";
    table.at.push_back(headerLine.size());
    headerLine += table.columns[c];
  }
  table.aligned = headerLine.size() <= static_cast<size_t>(kSignificantColumns);
  table.header = table.aligned ? std::vector<std::string>{Guarded(headerLine)} : Wrapped("", table.columns, 0);
  table.vectorWidth = table.aligned ? table.at.back() + 1 : table.columns.size() + 1;
  table.dashes = table.vectorWidth;
  for (const std::string& line : table.header) table.dashes = std::max(table.dashes, line.size());
  return table;
}

// The output names of the pin list and the table: '/' before an output
// whose form is the complement. forms may hold fewer forms than the part
// has outputs; the others are written without '/'.
std::vector<std::string> OutputNames(const DesignPins& pins, const std::vector<OutputForm>& forms) {
  std::vector<std::string> names;
  for (size_t k = 0; k < pins.outputs.size(); ++k) {
    names.push_back((k < forms.size() && forms[k].inverted ? "/" : "") + pins.outputs[k]);
  }
  return names;
}

// Everything before the vectors: the head lines, the pin lists, the
// equations of the forms given, the table's header and dashes.
std::vector<std::string> HeadLines(const PartType& part, const DesignPins& pins,
                                   const std::vector<OutputForm>& forms,
                                   const std::vector<uint8_t>& image, const RecoverySource& source,
                                   const TableLayout& table, Spacing spacing) {
  long checkSum = 0;
  for (uint8_t byte : image) checkSum = (checkSum + (byte & part.OutputMask())) % 65536;
  std::vector<std::string> head = {
      Padded(PartTypeName(part), 18) + "; RECOVERED FROM A DEVICE IMAGE",
      FromLine(source.dumpName),
      Clipped("RECOVERED DESIGN        " + source.formName + ", HEX CHECK SUM = " + HexDigits(checkSum, 5)),
      "EQUATIONS MINIMISED BY KORVEX FROM THE IMAGE",
  };
  for (const std::string& line : Wrapped(". INPUTS  ", pins.inputs, 10)) head.push_back(line);
  for (const std::string& line : Wrapped(". OUTPUTS ", OutputNames(pins, forms), 10)) head.push_back(line);
  head.push_back("");
  for (size_t k = 0; k < forms.size(); ++k) {
    for (const std::string& line : EquationLines(pins.outputs[k], forms[k].expression, pins, spacing)) {
      head.push_back(line);
    }
  }
  head.push_back("");
  head.push_back("FUNCTION TABLE");
  for (const std::string& line : table.header) head.push_back(line);
  head.push_back(std::string(table.dashes, '-'));
  return head;
}

// The lines after the vectors.
std::vector<std::string> TailLines(const PartType& part, const TableLayout& table, int vectors) {
  const std::string all = std::to_string(part.AddressCount());
  return {std::string(table.dashes, '-'), "DESCRIPTION",
          "RECOVERED FROM A DEVICE IMAGE OF " + all + " ADDRESSES: THE EQUATIONS GIVE",
          vectors == part.AddressCount()
              ? "THE IMAGE AT EVERY ADDRESS, AND THE FUNCTION TABLE HOLDS EVERY ADDRESS."
              : "THE IMAGE AT EVERY ADDRESS; THE FUNCTION TABLE HOLDS " + std::to_string(vectors) +
                    " OF THEM."};
}

DesignSize SizeOf(const std::vector<std::string>& lines) {
  return {StoredCharacters(lines), static_cast<int>(lines.size())};
}

// The design without any vector.
DesignSize BareSize(const PartType& part, const std::vector<std::string>& head, const TableLayout& table) {
  const DesignSize front = SizeOf(head), tail = SizeOf(TailLines(part, table, 0));
  return {front.characters + tail.characters, front.lines + tail.lines};
}

}  // namespace

bool DesignSize::Fits() const { return characters <= kMaxChars && lines <= kMaxLines; }

DesignSize LeastDesignSize(const PartType& part, const DesignPins& pins,
                           const std::vector<OutputForm>& forms, const std::vector<uint8_t>& image,
                           const RecoverySource& source) {
  const TableLayout table = LayTable(part, pins, OutputNames(pins, forms));
  return BareSize(part, HeadLines(part, pins, forms, image, source, table, Spacing::kPacked), table);
}

RecoveredDesign WriteRecoveredDesign(const PartType& part, const DesignPins& pins,
                                     const std::vector<OutputForm>& forms,
                                     const std::vector<uint8_t>& image,
                                     const RecoverySource& source) {
  const TableLayout table = LayTable(part, pins, OutputNames(pins, forms));
  RecoveredDesign design;
  design.equations = static_cast<int>(forms.size());
  // The equations with blanks, else packed; when neither fits, the
  // figures are the packed form's, which is never longer nor has more
  // lines (its words are shorter, laid out alike).
  std::vector<std::string> head;
  DesignSize bare;
  for (Spacing spacing : {Spacing::kBlanks, Spacing::kPacked}) {
    head = HeadLines(part, pins, forms, image, source, table, spacing);
    bare = BareSize(part, head, table);
    if (bare.Fits()) break;
  }
  design.characters = bare.characters;
  design.lines = bare.lines;
  if (!bare.Fits()) return design;
  // The description grows by a few characters with the count of vectors.
  const long descriptionGrowth =
      std::max(StoredCharacters(TailLines(part, table, part.AddressCount())),
               StoredCharacters(TailLines(part, table, part.AddressCount() - 1))) -
      StoredCharacters(TailLines(part, table, 0));

  const long vectorCost = static_cast<long>(table.vectorWidth) + 1;  // every vector line is as wide
  const long spare = kMaxChars - bare.characters - descriptionGrowth;
  const int room = static_cast<int>(std::min<long>(spare / vectorCost, kMaxLines - bare.lines));
  const std::vector<int> vectors = ChooseVectors(part, forms, image, room);

  std::vector<std::string> lines = head;
  for (int a : vectors) {
    std::string line;
    const int word = image[a] & part.OutputMask();
    for (size_t c = 0; c < table.columns.size(); ++c) {
      const bool high = static_cast<int>(c) < part.inputs
                            ? ((a >> c) & 1)
                            : ((word >> (c - part.inputs)) & 1);
      if (table.aligned) {
        line.resize(table.at[c], ' ');
      } else if (static_cast<int>(c) == part.inputs) {
        line += ' ';
      }
      line += high ? 'H' : 'L';
    }
    lines.push_back(line);
  }
  for (const std::string& line : TailLines(part, table, static_cast<int>(vectors.size()))) lines.push_back(line);

  design.fits = true;
  design.vectors = static_cast<int>(vectors.size());
  for (const std::string& line : lines) design.text += line + kLineEnd;
  design.proven = Proven(design.text, part, image, design.characters, design.lines);
  return design;
}

}  // namespace korvex::readback
