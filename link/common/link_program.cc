// The main frame shared by dorlink and dorsetup.
#include "link/common/link_program.h"

#include <cstdio>
#include <exception>
#include <string>

#include "link/common/errors.h"
#include "platform/files/file_descriptor.h"

namespace dor {

namespace {

std::optional<int> Refuse(std::string_view name, std::string_view usage, const std::string& why) {
  platform::WriteAll(2, std::string(name) + ": " + why + "\n");
  platform::WriteAll(2, usage);
  return 2;
}

}  // namespace

// An empty result means the program should run; a value is the exit status. Options are stored as
// they are met, so those before a refused argument have already been written to their targets.
std::optional<int> AnswerCommandLine(std::string_view name, int argc, const char* const* argv,
                                     std::string_view usage, std::string_view version,
                                     const std::vector<ValueOption>& options) {
  // This also covers an argc of 0, and it makes argv[1] readable below.
  if (argc <= 1) return std::nullopt;
  std::string_view first = argv[1];
  bool answerable = first == "--help" || first == "--version";
  if (argc == 2 && answerable) {
    // WriteAll gives 0 on success, so help that could not be written, for example to a full disk,
    // ends with status 1.
    bool written = platform::WriteAll(1, first == "--help" ? usage : version) == 0;
    return written ? 0 : 1;
  }
  // --help and --version stand alone: what follows them is not taken.
  if (answerable) {
    // argv[2] exists here, because an argc of 2 was answered above.
    return Refuse(name, usage, "unexpected argument '" + std::string(argv[2]) + "'");
  }
  // The options of the run, up to the first argument that is not taken.
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    const ValueOption* option = nullptr;
    std::optional<std::string_view> value;
    for (const ValueOption& candidate : options) {
      if (argument == candidate.name) {
        option = &candidate;
      } else if (argument.size() > candidate.name.size() &&
                 argument.substr(0, candidate.name.size()) == candidate.name &&
                 argument[candidate.name.size()] == '=') {
        // The '=' must follow the name directly, so "--logs=x" does not match "--log". Only the
        // first '=' splits: "--log=a=b" gives the value "a=b".
        option = &candidate;
        value = argument.substr(candidate.name.size() + 1);
      }
    }
    if (option == nullptr) {
      // A lone "-" is an argument, not an option. --help and --version are known words in the
      // wrong place here, so they are called unexpected, not unknown.
      bool isOption = argument.size() > 1 && argument[0] == '-' && argument != "--help" &&
                      argument != "--version";
      return Refuse(name, usage,
                    (isOption ? "unknown option '" : "unexpected argument '") +
                        std::string(argument) + "'");
    }
    // The next argument is taken whatever it looks like, so "--log --help" stores "--help"; the
    // increment keeps it from being read again as an option.
    if (!value && i + 1 < argc) value = argv[++i];
    // Refuses both a name at the end of the line and an empty value, as in "--log=".
    if (!value || value->empty()) {
      return Refuse(name, usage, "option '" + std::string(option->name) + "' needs a value");
    }
    *option->value = std::string(*value);
  }
  return std::nullopt;
}

int RunLinkProgram(std::string_view name, platform::TerminalOptions options,
                   const std::function<void(platform::Screen&)>& body) {
  int status = 0;
  std::string cause;
  try {
    // The screen restores the terminal when it goes out of scope, before
    // the cause is written.
    platform::TerminalScreen screen(options);
    // These inner handlers run while the screen still exists, which ShowFatalNotice needs. Other
    // exceptions pass to the outer handlers, and the screen is destroyed on the way.
    try {
      body(screen);
    } catch (const ProgramEnd& end) {
      status = end.status;
      cause = end.cause;
    } catch (const LinkError& error) {
      // An error that no handler took ends the program like FatalError.
      ShowFatalNotice(screen, error.number);
      status = 1;
      cause = FatalCause(error.number, error.detail);
    }
    if (!cause.empty()) screen.EndOnLineOfItsOwn();
  } catch (const platform::TerminalProblem& problem) {
    status = 1;
    cause = problem.message;
  } catch (const std::exception& failure) {
    status = 1;
    cause = std::string("internal failure: ") + failure.what();
  }
  if (!cause.empty()) {
    // A string_view need not end in a zero byte, so the name is printed with its length, which
    // printf takes as an int.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(),
                 cause.c_str());
  }
  // A ProgramEnd with an empty cause gets here with nothing printed, and its status is still
  // returned.
  return status;
}

}  // namespace dor
