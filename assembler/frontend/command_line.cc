// Parsing the command line with getopt_long.
#include "assembler/frontend/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>

namespace korvex {

namespace {

// Long options without a short form.
enum LongOnly { kNoCheck = 256, kStrict, kHelp, kVersion };

const option kOptions[] = {
    {"format", required_argument, nullptr, 'f'},
    {"output", required_argument, nullptr, 'o'},
    {"no-check", no_argument, nullptr, kNoCheck},
    {"strict", no_argument, nullptr, kStrict},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// The leading ':' has a missing argument reported apart from an unknown
// option; options and the design file may come in any order.
constexpr const char* kShortOptions = ":f:o:q";

// The problem of an option that getopt_long refused.
std::string Refused(const std::string& given) {
  if (given.rfind("--", 0) != 0) return "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'";
  const std::string name = given.substr(2, given.find('=') - 2);
  for (const option* o = kOptions; o->name; ++o) {
    if (name == o->name && given.find('=') != std::string::npos) {
      return "option '--" + name + "' takes no argument";
    }
  }
  return "unknown option '" + given + "'";
}

CommandLine Problem(std::string text) {
  CommandLine line;
  line.mode = Mode::kUsageError;
  line.problem = std::move(text);
  return line;
}

std::string FormatNames() {
  std::string names;
  for (const Format& format : Formats()) {
    if (!names.empty()) names += ", ";
    names += format.name;
  }
  return names;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  if (argc <= 1) return line;
  line.mode = Mode::kBatch;
  line.format = FindFormat("intel-hex");
  bool help = false;
  bool version = false;
  std::string problem;
  // getopt_long keeps its place in globals; optind 0 starts afresh.
  optind = 0;
  opterr = 0;
  for (;;) {
    int index = -1;
    const int c = getopt_long(argc, argv, kShortOptions, kOptions, &index);
    if (c == -1) break;
    const std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
    switch (c) {
      case 'f':
        line.format = FindFormat(optarg);
        if (!line.format && problem.empty()) {
          problem = std::string("unknown format '") + optarg + "' (formats: " + FormatNames() +
                    ")";
        }
        break;
      case 'o':
        line.output = optarg;
        break;
      case kNoCheck:
        line.noCheck = true;
        break;
      case kStrict:
        line.strict = true;
        break;
      case 'q':
        line.quiet = true;
        break;
      case kHelp:
        help = true;
        break;
      case kVersion:
        version = true;
        break;
      case ':':
        if (problem.empty()) problem = "option '" + given + "' needs an argument";
        break;
      default:
        if (problem.empty()) problem = Refused(given);
        break;
    }
  }
  // --help and --version answer at once, whatever else the line holds.
  if (help) {
    line.mode = Mode::kHelp;
    return line;
  }
  if (version) {
    line.mode = Mode::kVersion;
    return line;
  }
  if (!problem.empty()) return Problem(problem);
  if (optind >= argc) return Problem("no design file named");
  if (argc - optind > 1) {
    return Problem(std::string("one design file at a time: '") + argv[optind + 1] +
                   "' is one too many");
  }
  line.design = argv[optind];
  if (line.design.empty()) return Problem("the design file name is empty");
  return line;
}

std::string HelpText() {
  std::string text =
      "Usage: korvex [OPTION]... DESIGN\n"
      "  or:  korvex\n"
      "The KVR logic assembler. Without arguments korvex runs its dialogue on the\n"
      "console. With a design file it checks the design (the design header, the\n"
      "names in the equations, the function table) and writes one listing or the\n"
      "programming data, with diagnostics as FILE:LINE:COLUMN: error|warning: TEXT.\n"
      "\n"
      "  -f, --format=NAME   what to write (default intel-hex):\n";
  for (const Format& format : Formats()) {
    std::string entry = std::string("      ") + format.name;
    entry.resize(std::max<size_t>(entry.size() + 1, 20), ' ');
    text += entry + format.what;
    if (format.menuCode != 0) text += std::string(" (menu ") + format.menuCode + ")";
    text += "\n";
  }
  text +=
      "  -o, --output=FILE   write there (default: standard output; '-' is standard\n"
      "                      output)\n"
      "      --no-check      write even when the checks fail\n"
      "      --strict        warnings count as errors\n"
      "  -q, --quiet         no warnings on standard error, only errors\n"
      "      --help          show this help and exit\n"
      "      --version       show the version and exit\n"
      "\n"
      "Exit status: 0 when every check passed, 1 when a check failed, 2 for bad\n"
      "usage and for a file that cannot be read or written.\n";
  return text;
}

}  // namespace korvex
