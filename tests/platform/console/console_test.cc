// Console replies: line ends, the dropped CR, the last line without LF,
// the end-of-input mark and the end of input; a console output that takes
// nothing.
#include "platform/console/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/io_failure.h"
#include "tests/platform/files/zero_write_support.h"

namespace platform {
namespace {

struct ReplyCase {
  const char* what;
  std::string input;
  std::vector<std::string> replies;  // "<1A>" marks endOfInputMark, "<cut>" cut
};

std::vector<std::string> ReadAll(const std::string& bytes) {
  // A file rather than a pipe, so that any amount of input can be put in
  // before it is read.
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  const int fd = fileno(file);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  lseek(fd, 0, SEEK_SET);
  ConsoleInput input;
  input.fd = fd;
  std::vector<std::string> replies;
  Reply reply;
  while (ReadReply(input, reply)) {
    replies.push_back(std::string(reply.endOfInputMark ? "<1A>" : "") +
                      (reply.cut ? "<cut>" : "") + reply.text);
  }
  EXPECT_FALSE(ReadReply(input, reply));  // stays ended
  std::fclose(file);
  return replies;
}

TEST(ReadReply, Lines) {
  const ReplyCase cases[] = {
      {"LF ends a reply", "A\nBC\n", {"A", "BC"}},
      {"CR before LF dropped", "A\r\nB\r\n", {"A", "B"}},
      {"only one CR dropped", "A\r\r\n", {"A\r"}},
      {"CR elsewhere kept", "A\rB\n", {"A\rB"}},
      {"empty lines", "\n\r\n", {"", ""}},
      {"last line without LF", "A\nB", {"A", "B"}},
      {"last line CR without LF", "A\r", {"A"}},
      {"nothing", "", {}},
      {"end-of-input mark anywhere", "AB\x1a" "C\n\x1a\n", {"<1A>AB\x1a" "C", "<1A>\x1a"}},
      {"line of the kept length", std::string(kReplyKept, 'x') + "\r\nY\n",
       {std::string(kReplyKept, 'x'), "Y"}},
      {"longer line cut", std::string(kReplyKept + 1, 'x') + "\nY\n",
       {"<cut>" + std::string(kReplyKept, 'x'), "Y"}},
      {"mark past the kept part", std::string(kReplyKept + 10, 'x') + "\x1a\n",
       {"<1A><cut>" + std::string(kReplyKept, 'x')}},
      {"blanks kept", "  A  \n", {"  A  "}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadAll(c.input), c.replies);
  }
}

TEST(ReadReply, LinesLongerThanTheBuffer) {
  const std::string big(100000, 'z');
  EXPECT_EQ(ReadAll(big + "\nQ\n"),
            (std::vector<std::string>{"<cut>" + std::string(kReplyKept, 'z'), "Q"}));
}

// A console output whose writes take nothing is a failure that names it,
// not a write tried for ever.
TEST(FdSink, AnOutputThatTakesNothingFails) {
  const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(out, 0);
  const int result = filetest::WithWritesTakingNothing(out, [&] {
    FdSink sink(out, "standard output");
    sink.Write("RESTART KORVEX (Y/N) ?: ");
    try {
      sink.Flush();
    } catch (const IoFailure& failure) {
      return std::string(failure.what()) == "standard output: Input/output error" ? 0 : 1;
    }
    return 2;
  });
  ::close(out);
  if (result == filetest::kNoFilter) GTEST_SKIP() << "no seccomp filter here";
  EXPECT_NE(result, filetest::kNeverEnded) << "the write was tried for ever";
  EXPECT_EQ(result, 0) << "1: another failure, 2: none";
}

}  // namespace
}  // namespace platform
