// Console replies: line ends, the dropped CR, the last line without LF,
// the end-of-input mark and the end of input.
#include "platform/console/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace platform
