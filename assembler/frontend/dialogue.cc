// The dialogue, the menu loop and the restart prompt.
#include "assembler/frontend/dialogue.h"

#include <memory>
#include <optional>
#include <string>

#include "assembler/design/channels.h"
#include "assembler/design/design.h"
#include "assembler/engine/design_image.h"
#include "assembler/frontend/banner.h"
#include "assembler/frontend/catalog.h"
#include "assembler/frontend/file_names.h"
#include "assembler/frontend/formats.h"
#include "assembler/language/design_acceptance.h"
#include "platform/files/block_file.h"
#include "platform/files/input_file.h"
#include "platform/files/io_failure.h"

namespace korvex {

namespace {

constexpr size_t kRestartReplyLength = 20;  // characters of a restart reply

// The console input ended (or carried 0x1A) where korvex needs a reply.
struct ConsoleEnded {};

// Everything the top level owns for the whole run.
struct Korvex {
  Korvex(platform::ConsoleInput& in, platform::FdSink& out) : input(in), console(out) {}

  platform::ConsoleInput& input;
  platform::FdSink& console;
  Design design;
  // The image of the pass's design, made for the first operation that
  // reads it (none before).
  std::unique_ptr<DesignImage> image;
  std::optional<platform::InputFile> designFile;
  platform::BlockFile outputFile;
  bool outputInUse = false;
};

// The reply to a file-name prompt: the whole line, so that a long or
// absolute path names the file typed and never a shorter one. A line
// longer than any path the host can open is refused as a name (cut).
std::string ReadFileNameReply(Korvex& k, bool& cut) {
  k.console.Flush();
  platform::Reply reply;
  if (!platform::ReadReply(k.input, reply) || reply.endOfInputMark) throw ConsoleEnded{};
  cut = reply.cut;
  return reply.text.empty() ? std::string(" ") : reply.text;
}

// The reply to the restart prompt: its first 20 characters, padded with
// blanks.
std::string ReadRestartReply(Korvex& k) {
  k.console.Flush();
  platform::Reply reply;
  if (!platform::ReadReply(k.input, reply) || reply.endOfInputMark) throw ConsoleEnded{};
  std::string text = reply.text.substr(0, kRestartReplyLength);
  text.resize(kRestartReplyLength, ' ');
  return text;
}

// The first character of the menu reply; a blank for an empty line or the
// end of input, which also sets ended.
char ReadMenuReply(Korvex& k, bool& ended) {
  k.console.Flush();
  platform::Reply reply;
  ended = !platform::ReadReply(k.input, reply);
  return reply.text.empty() ? ' ' : reply.text[0];
}

// Opens the design file; false when it cannot be opened.
bool OpenDesignFile(Korvex& k, const std::string& path, const std::string& name) {
  try {
    k.designFile.emplace(path, name);
    return true;
  } catch (const platform::IoFailure&) {
    return false;
  }
}

void CloseFiles(Korvex& k) {
  k.designFile.reset();
  if (k.outputInUse) {
    k.outputInUse = false;
    k.outputFile.Close();
  }
}

// The operation of a menu code: C, or a format of the table that the
// batch mode writes too; any other code does nothing.
void RunOperation(Korvex& k, char code) {
  Channels channels{k.console, k.outputInUse ? &k.outputFile : nullptr};
  if (code == 'C') {
    PrintCatalog(k.console);
  } else if (const Format* format = FindMenuFormat(code)) {
    if (!k.image) k.image = std::make_unique<DesignImage>();
    WriteFormat(*format, k.design, *k.image, channels);
  }
}

// The menu loop. Returns false when the console input ended there.
bool RunMenu(Korvex& k) {
  for (;;) {
    k.console.Write(
        "\r\nE=ECHO INPUT  S=SIMULATE  T=TRUTH TABLE  B=BRIEF TABLE\r\n"
        "A=HEX TABLE   I=INTEL HEX H=ASCII HEX    C=CATALOG  Q=QUIT\r\n");
    k.console.Write("\nENTER OPERATION CODE: ");
    bool ended = false;
    unsigned char code = static_cast<unsigned char>(ReadMenuReply(k, ended));
    if (code > 'Y') code = static_cast<unsigned char>(code - 32);
    if (k.outputInUse) k.outputFile.Write("\x0c\r\n");
    RunOperation(k, static_cast<char>(code));
    if (ended) return false;
    if (code == 'Q') return true;
  }
}

enum class PassEnd { Restart, Exit };

// One pass from the banner to the end of the assembly or the disk error.
// Returns Exit when the console ended at the menu.
PassEnd RunPass(Korvex& k) {
  k.console.Write(std::string("\n") + kTitleLine + "\r\n" + kMakerNotice + "\r\n");
  k.console.Write("\nWHAT IS THE SOURCE FILENAME (d:filename.ext) ?: ");
  bool cut = false;
  const std::string source = ReadFileNameReply(k, cut);
  const std::string sourcePath = FindDesignFile(HostPath(source));
  if (cut || !OpenDesignFile(k, sourcePath, HostPath(source))) {
    k.console.Write("\nDISK I/O ERROR - MAYBE WRONG FILENAME ???\r\n");
    return PassEnd::Restart;
  }

  k.console.Write("\nOUTPUT FILENAME - PRESS <ENTER> FOR NO OUTPUT FILE ?: ");
  const std::string output = ReadFileNameReply(k, cut);
  if (output[0] != ' ') {
    const std::string outputPath = HostPath(output);
    // Replacing the design file by the output file would destroy the
    // design before it is read: refused like a name that cannot be
    // created.
    if (cut || k.designFile->SameFile(outputPath) ||
        !k.outputFile.Create(outputPath, outputPath)) {
      k.console.Write("\nDISK I/O ERROR - MAYBE WRONG FILENAME ???\r\n");
      k.designFile.reset();
      return PassEnd::Restart;
    }
    k.outputInUse = true;
  }

  bool consoleEnded = false;
  if (LoadAcceptedDesign(*k.designFile, k.design, k.console)) {
    k.image.reset();
    consoleEnded = !RunMenu(k);
  }
  CloseFiles(k);
  return consoleEnded ? PassEnd::Exit : PassEnd::Restart;
}

// The restart prompt: true for a new pass, false to end the program.
bool AskRestart(Korvex& k) {
  for (;;) {
    k.console.Write("RESTART KORVEX (Y/N) ?: ");
    const std::string reply = ReadRestartReply(k);
    if (reply[0] == 'Y') return true;
    if (reply[0] == ' ' || reply[0] == 'N') return false;
  }
}

// Shows what the console still holds, so that a failure report follows
// it on the screen; a console that has itself failed shows nothing more.
void FlushBeforeReport(platform::FdSink& console) {
  try {
    console.Flush();
  } catch (const platform::IoFailure&) {
  }
}

void AbandonFiles(Korvex& k) {
  k.designFile.reset();
  if (k.outputInUse) {
    k.outputInUse = false;
    k.outputFile.Abandon();
  }
}

}  // namespace

int RunDialogue(platform::ConsoleInput& input, platform::FdSink& console,
                platform::Sink& errors) {
  // The design data is large; it lives on the heap once for the whole run.
  auto k = std::make_unique<Korvex>(input, console);
  try {
    for (;;) {
      if (RunPass(*k) == PassEnd::Exit) break;
      if (!AskRestart(*k)) break;
    }
    console.Flush();
    return 0;
  } catch (const ConsoleEnded&) {
    try {
      console.Flush();
      CloseFiles(*k);
    } catch (const platform::IoFailure& failure) {
      AbandonFiles(*k);
      errors.Write(std::string("korvex: ") + failure.what() + "\n");
      return 1;
    }
    errors.Write("korvex: console input ended\n");
    return 1;
  } catch (const platform::IoFailure& failure) {
    AbandonFiles(*k);
    FlushBeforeReport(console);
    errors.Write(std::string("korvex: ") + failure.what() + "\n");
    return 1;
  }
}

}  // namespace korvex
