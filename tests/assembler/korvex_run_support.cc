// Test support for korvex: runs of the built program, golden files and
// designs loaded in-process.
#include "tests/assembler/korvex_run_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "assembler/language/design_acceptance.h"

namespace korvex::testing {

namespace {

// Runs the built program the way a user would and hands back all it left behind, along with
// helpers that read, compare and print test data. A run makes a fresh directory, writes the input
// files, starts the program there, feeds the dialogue while draining both output streams, then
// waits, collects the files and removes the directory. That order matters: files are read only
// after the program has ended and before the tree goes. File helpers report trouble by exception,
// whereas the golden comparison turns a missing file into a test failure.
void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  // An empty file inserts nothing and sets the fail bit of the string stream; str() still returns
  // the empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

// Takes the regular files at the top level, keyed by bare name; subdirectories are passed over. A
// directory that cannot be opened gives an empty map.
std::map<std::string, std::string> CollectFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  DIR* d = opendir(dir.c_str());
  if (!d) return files;
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    const std::string path = dir + "/" + name;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files[name] = ReadWholeFile(path);
  }
  closedir(d);
  return files;
}

void RemoveTree(const std::string& path) {
  struct stat st;
  // lstat does not follow a symbolic link, so a link is unlinked below and the tree it points to
  // stays untouched.
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    if (DIR* d = opendir(path.c_str())) {
      while (const dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") RemoveTree(path + "/" + name);
      }
      closedir(d);
    }
    // rmdir takes only an empty directory, hence after the entries have gone.
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

std::string MakeRunDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/korvex-run-XXXXXX";
  // mkdtemp replaces the six X in place, so the string holds the real path afterwards. An empty
  // TMPDIR counts as unset.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

KorvexRun RunKorvex(std::string_view dialogue, const std::vector<InputFile>& files,
                    const std::vector<std::string>& arguments, int timeoutSeconds) {
  const std::string dir = MakeRunDirectory();
  for (const InputFile& file : files) WriteWholeFile(dir + "/" + file.name, file.bytes);

  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must drop its copy of in[1] too, or it would hold its own standard input open and
    // never see the end of the dialogue.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    // The directory changes before execv, so a relative KORVEX_BINARY would be looked up inside
    // the run directory.
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    std::string program = KORVEX_BINARY;
    argv.push_back(program.data());
    // argv needs writable strings that live until execv, which the copies provide.
    std::vector<std::string> copies(arguments);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // _exit skips the exit handlers and stdio buffers inherited from the test process.
    _exit(127);
  }
  // With the parent's copies of the write ends open, the reads below would never reach end of
  // file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Writing to a program that has already ended then fails with an error instead of killing the
  // test process.
  signal(SIGPIPE, SIG_IGN);
  // A blocking write of a long dialogue could stall while the program itself waits for its output
  // to be read.
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  KorvexRun run;
  size_t written = 0;
  int inFd = in[1];
  // Closing at once gives the program an immediate end of input.
  if (dialogue.empty()) {
    close(inFd);
    inFd = -1;
  }
  bool outOpen = true, errOpen = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buffer[65536];
  while (outOpen || errOpen) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int count = 0;
    if (outOpen) fds[count++] = {out[0], POLLIN, 0};
    if (errOpen) fds[count++] = {err[0], POLLIN, 0};
    if (inFd >= 0) fds[count++] = {inFd, POLLOUT, 0};
    if (poll(fds, count, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int k = 0; k < count; ++k) {
      if (!fds[k].revents) continue;
      if (fds[k].fd == inFd) {
        const ssize_t n = write(inFd, dialogue.data() + written, dialogue.size() - written);
        if (n > 0) written += static_cast<size_t>(n);
        // Any error but a full pipe counts as the dialogue being done, so the end is closed and no
        // longer polled.
        if (n < 0 && errno != EAGAIN) written = dialogue.size();
        if (written == dialogue.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        (fds[k].fd == out[0] ? run.standardOutput : run.standardError).append(buffer, n);
      } else if (n == 0 || errno != EINTR) {
        (fds[k].fd == out[0] ? outOpen : errOpen) = false;
      }
    }
  }
  if (inFd >= 0) close(inFd);
  close(out[0]);
  close(err[0]);

  int status = 0;
  // Reaps the child, also after the kill at the deadline, so its files are final when collected.
  waitpid(pid, &status, 0);
  // A signal is reported as a shell does: SIGKILL, 9, gives 137.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.files = CollectFiles(dir);
  RemoveTree(dir);
  return run;
}

std::string ReadTestFile(const std::string& relativePath) {
  return ReadWholeFile(std::string(TEST_SOURCE_DIR) + "/" + relativePath);
}

std::string ReadExample(const std::string& name) {
  return ReadWholeFile(std::string(EXAMPLES_DIR) + "/" + name);
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    // Where char is signed, bytes from 80 up would be negative and print wrongly; this way E9
    // becomes \xE9.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\r': out += "\\r"; break;
      // A real line break follows the visible one, so long listings stay readable in failure
      // messages.
      case '\n': out += "\\n\n"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

::testing::AssertionResult MatchesGolden(std::string_view actual,
                                         const std::string& relativePath) {
  const std::string path = std::string(TEST_SOURCE_DIR) + "/" + relativePath;
  const char* update = std::getenv("KORVEX_UPDATE_GOLDEN");
  // In update mode nothing is compared: the actual bytes become the golden file and the check
  // succeeds.
  if (update && std::string(update) == "1") {
    WriteWholeFile(path, actual);
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::string expected;
  try {
    expected = ReadWholeFile(path);
  } catch (const std::exception&) {
    return ::testing::AssertionFailure()
           << "no golden file " << path << " (KORVEX_UPDATE_GOLDEN=1 writes it)";
  }
  if (expected == actual) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // Shows up to 60 bytes before the difference and 160 in all: a difference at 200 prints from
  // 140. If one text is the start of the other, the position is the shorter length, still valid
  // for substr.
  const size_t from = at > 60 ? at - 60 : 0;
  return ::testing::AssertionFailure()
         << relativePath << ": first difference at byte " << at << " (expected "
         << expected.size() << " bytes, got " << actual.size() << ")\nexpected: "
         << Escaped(std::string_view(expected).substr(from, 160))
         << "\nactual:   " << Escaped(actual.substr(from, 160));
}

bool LoadDesignText(std::string_view text, Design& design, platform::Sink& console) {
  return LoadAcceptedDesign(text, design, console);
}

// Line ends may be LF or CR LF, and a final one adds no empty line: "a\r\n\nb\n" gives a, an empty
// line and b.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace korvex::testing
