// Parsing the command line with getopt_long.
#include "assembler/frontend/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

namespace korvex {

namespace {

// Long options without a short form.
enum LongOnly {
  kNoCheck = 256,
  kStrict,
  kHelp,
  kVersion,
  kVerify,
  kRecover,
  kDumpFormat,
  kPart,
  kInputs,
  kOutputs
};

const option kOptions[] = {
    {"format", required_argument, nullptr, 'f'},
    {"output", required_argument, nullptr, 'o'},
    {"no-check", no_argument, nullptr, kNoCheck},
    {"strict", no_argument, nullptr, kStrict},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"verify", required_argument, nullptr, kVerify},
    {"recover", required_argument, nullptr, kRecover},
    {"dump-format", required_argument, nullptr, kDumpFormat},
    {"part", required_argument, nullptr, kPart},
    {"inputs", required_argument, nullptr, kInputs},
    {"outputs", required_argument, nullptr, kOutputs},
    {nullptr, 0, nullptr, 0},
};

// The options that each mode with a dump takes, as the messages name them.
const std::set<std::string> kVerifyOptions = {"--verify", "--dump-format", "--no-check",
                                              "--strict", "--quiet"};
const std::set<std::string> kRecoverOptions = {"--recover", "--dump-format", "--part",
                                               "--inputs", "--outputs", "--output"};
// The options that only a mode with a dump takes.
const std::set<std::string> kDumpOptions = {"--dump-format", "--part", "--inputs", "--outputs"};
// The leading ':' has a missing argument reported apart from an unknown
// option; options and the design file may come in any order.
constexpr const char* kShortOptions = ":f:o:q";

// The long options that a name given on the command line stands for:
// the one of exactly that name, else every one that it abbreviates.
std::vector<const option*> Matching(const std::string& name) {
  std::vector<const option*> matches;
  for (const option* o = kOptions; o->name; ++o) {
    if (name == o->name) return {o};
    if (std::string_view(o->name).substr(0, name.size()) == name) matches.push_back(o);
  }
  return matches;
}

// The problem of an option that getopt_long refused. A short option is
// named by itself, not by the cluster it came in (-qx names -x); a long
// one by its whole name, also where it was abbreviated. getopt_long
// leaves optopt 0 for a long option it does not know and the option's
// value for one it knows; in the midst of a cluster the argument before
// it may be a long option, so a character that no long option has is a
// short option whatever that argument is.
std::string Refused(const std::string& given, bool missingArgument) {
  bool longOption = given.rfind("--", 0) == 0 && optopt == 0;
  for (const option* o = kOptions; o->name; ++o) {
    if (o->val == optopt && given.rfind("--", 0) == 0) longOption = true;
  }
  if (!longOption) {
    const std::string name = "'-" + std::string(1, static_cast<char>(optopt)) + "'";
    return missingArgument ? "option " + name + " needs an argument" : "unknown option " + name;
  }
  const size_t equals = given.find('=');
  const std::string name = given.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
  const std::vector<const option*> matches = name.empty() ? std::vector<const option*>{} : Matching(name);
  if (matches.size() > 1) {
    std::string problem = "option '--" + name + "' is ambiguous; possibilities:";
    for (const option* o : matches) problem += std::string(" '--") + o->name + "'";
    return problem;
  }
  if (matches.size() == 1) {
    const std::string full = std::string("'--") + matches[0]->name + "'";
    if (missingArgument) return "option " + full + " needs an argument";
    if (equals != std::string::npos) return "option " + full + " takes no argument";
  }
  return "unknown option '" + given + "'";
}

CommandLine Problem(std::string text) {
  CommandLine line;
  line.mode = Mode::kUsageError;
  line.problem = std::move(text);
  return line;
}

// The names of a pin list given as N1,N2,..., each as given.
std::vector<std::string> PinList(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
    names.push_back(text.substr(start, comma - start));
  }
  names.push_back(text.substr(start));
  return names;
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
  std::string partType;
  std::optional<std::vector<std::string>> inputNames, outputNames;
  std::set<std::string> named;  // the long names of the options given
  // getopt_long keeps its place in globals; optind 0 starts afresh.
  optind = 0;
  opterr = 0;
  for (;;) {
    int index = -1;
    const int c = getopt_long(argc, argv, kShortOptions, kOptions, &index);
    if (c == -1) break;
    const std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
    for (const option* o = kOptions; o->name; ++o) {
      if (o->val == c) named.insert(std::string("--") + o->name);
    }
    switch (c) {
      case 'f':
        line.format = FindFormat(optarg);
        if (!line.format && problem.empty()) {
          problem = std::string("unknown format '") + optarg + "' (formats: " + FormatNames() +
                    ")";
        }
        break;
      case 'o':
        // An empty name (an unset make variable) names no file; standard
        // output is asked for with '-' or by leaving -o out.
        if (*optarg == '\0' && problem.empty()) problem = "the output file name is empty";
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
      case kVerify:
      case kRecover:
        if ((line.mode == Mode::kVerify && c == kRecover) ||
            (line.mode == Mode::kRecover && c == kVerify)) {
          if (problem.empty()) problem = "--verify and --recover do not go together";
        }
        line.mode = c == kVerify ? Mode::kVerify : Mode::kRecover;
        line.dump = optarg;
        break;
      case kDumpFormat:
        line.dumpForm = dumps::ParseDumpFormName(optarg);
        if (!line.dumpForm && problem.empty()) {
          problem = std::string("unknown dump format '") + optarg +
                    "' (dump formats: " + dumps::DumpFormNames() + ")";
        }
        break;
      case kPart:
        partType = optarg;
        break;
      case kInputs:
        inputNames = PinList(optarg);
        break;
      case kOutputs:
        outputNames = PinList(optarg);
        break;
      case ':':
        if (problem.empty()) problem = Refused(given, true);
        break;
      default:
        if (problem.empty()) problem = Refused(given, false);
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
  const int operands = argc - optind;

  if (line.mode == Mode::kBatch) {
    for (const std::string& option : kDumpOptions) {
      if (named.count(option)) {
        return Problem("option '" + option + "' goes with --verify or --recover");
      }
    }
  } else {
    const std::set<std::string>& allowed =
        line.mode == Mode::kVerify ? kVerifyOptions : kRecoverOptions;
    const char* mode = line.mode == Mode::kVerify ? "--verify" : "--recover";
    for (const std::string& option : named) {
      if (!allowed.count(option)) {
        return Problem("option '" + option + "' does not go with " + mode);
      }
    }
    if (line.dump.empty()) return Problem(std::string("the dump file name of ") + mode + " is empty");
  }

  if (line.mode == Mode::kRecover) {
    if (operands > 0) {
      return Problem(std::string("--recover reads no design file: '") + argv[optind] +
                     "' is one too many");
    }
    if (partType.empty()) return Problem("--recover needs the part type: --part=TYPE (such as KVR12P8)");
    const std::optional<PartType> part = ParsePartType(partType);
    if (!part) {
      return Problem("unknown part type '" + partType +
                     "' (KVR, 5, 8, 9, 10, 11 or 12 inputs, P or R, 4 or 8 outputs: KVR12P8)");
    }
    line.part = *part;
    readback::DesignPins given;
    if (inputNames) given.inputs = *inputNames;
    if (outputNames) given.outputs = *outputNames;
    const std::string pinsProblem = readback::PinsProblem(line.part, given);
    if (!pinsProblem.empty()) return Problem("the pin names: " + pinsProblem);
    line.pins = readback::CompletePins(line.part, given);
    return line;
  }

  if (operands <= 0) return Problem("no design file named");
  if (operands > 1) {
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
      "  or:  korvex --verify=DUMP [OPTION]... DESIGN\n"
      "  or:  korvex --recover=DUMP --part=TYPE [OPTION]...\n"
      "  or:  korvex\n"
      "The KVR logic assembler. Without arguments korvex runs its dialogue on the\n"
      "console. With a design file it checks the design (the design header, the\n"
      "names in the equations, the function table) and writes one listing or the\n"
      "programming data, with diagnostics as FILE:LINE:COLUMN: error|warning: TEXT.\n"
      "\n"
      "  -f, --format=NAME   what to write (default intel-hex):\n";
  // The descriptions stand in one column, two blanks after the longest name.
  size_t width = 20;
  for (const Format& format : Formats()) {
    width = std::max(width, std::string_view(format.name).size() + 8);
  }
  for (const Format& format : Formats()) {
    std::string entry = std::string("      ") + format.name;
    entry.resize(width, ' ');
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
      "\n"
      "Devices read back (DUMP: Intel HEX, S-records, ASCII hex or a binary image):\n"
      "      --verify=DUMP   compare the dump with the design's image: each address\n"
      "                      that differs, then how many do\n"
      "      --recover=DUMP  write a design whose image is the dump's\n"
      "      --dump-format=FORM  read the dump as intel-hex, srec, ascii-hex or\n"
      "                      binary (default: as its content shows)\n"
      "      --part=TYPE     the part of the dump to recover, such as KVR12P8\n"
      "      --inputs=N1,N2,...   the names of the first inputs, the others are I<i>\n"
      "                      (input 1 is address bit 0)\n"
      "      --outputs=N1,N2,...  the names of the first outputs, the others are O<k>\n"
      "\n"
      "      --help          show this help and exit\n"
      "      --version       show the version and exit\n"
      "\n"
      "Exit status: 0 when every check passed, 1 when a check failed, 2 for bad\n"
      "usage and for a file that cannot be read or written. --verify: 0 when every\n"
      "address matches, 1 when any differs, 2 for a dump that cannot stand for the\n"
      "part. --recover: 1 when no design within the limits holds the image.\n";
  return text;
}

}  // namespace korvex
