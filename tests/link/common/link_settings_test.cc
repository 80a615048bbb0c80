// Reading DORCOMM.DAT by the rules of both programs, the exact bytes of
// the writer, and a failed write that must leave the old file intact.
#include "link/common/link_settings.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "link/common/errors.h"
#include "link/common/settings_items.h"
#include "tests/link/common/scratch_directory_support.h"

namespace {

using dor::LinkError;
using dor::LinkSettings;
using dor::LinkSettingsText;
using dortest::ReadBytes;
using dortest::ScratchDirectory;
using dortest::WriteBytes;

// One file's bytes with the result expected from each reader. Both get the same bytes, so a case
// shows where they part: the text reader keeps the characters of an item, while the number reader
// turns three of the four into numbers.
struct ReadCase {
  const char* name;
  std::string bytes;
  LinkSettingsText text;   // as dorlink reads it
  LinkSettings numbers;    // as dorsetup reads it
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A comma or a line end closes an item, blanks outside quotes are dropped and blanks inside them
// stay. The number reader takes leading digits only: "12ab" gives 12, "x8" gives 0, and "-300" and
// "+1" give 0 because a sign is not a digit. Too many digits stop at kMaxItemNumber instead of
// overflowing. The text reader returns those same items unchanged.
const ReadCase kReadCases[] = {
    {"written_form", std::string("9600,\"None\",8,1\r\n\x1a", 18),
     {"9600", "None", "8", "1"}, {9600, "None", 8, 1}},
    {"unquoted_parity", "9600,None,8,1\r\n", {"9600", "None", "8", "1"}, {9600, "None", 8, 1}},
    {"blanks_around_items", "9600, None , 8, 1\r\n",
     {"9600", "None", "8", "1"}, {9600, "None", 8, 1}},
    {"blanks_inside_quotes_kept", "75,\" Odd \",7,2\r\n",
     {"75", " Odd ", "7", "2"}, {75, " Odd ", 7, 2}},
    {"blanks_after_closing_quote", "75,\"Odd\"  ,7,2\r\n", {"75", "Odd", "7", "2"}, {75, "Odd", 7, 2}},
    {"no_line_end", "1200,Even,7,2", {"1200", "Even", "7", "2"}, {1200, "Even", 7, 2}},
    {"no_end_mark", "1200,\"Even\",7,2\r\n", {"1200", "Even", "7", "2"}, {1200, "Even", 7, 2}},
    {"text_after_fourth_item", "300,\"Mark\",5,1,extra\r\nmore lines\r\n",
     {"300", "Mark", "5", "1"}, {300, "Mark", 5, 1}},
    {"items_on_separate_lines", "600\r\n\"Space\"\r\n6\r\n2\r\n",
     {"600", "Space", "6", "2"}, {600, "Space", 6, 2}},
    {"line_feed_alone_ends_items", "9600,None,8,1\n", {"9600", "None", "8", "1"}, {9600, "None", 8, 1}},
    {"lower_case_parity_unchanged", "9600,\"none\",8,1\r\n\x1a",
     {"9600", "none", "8", "1"}, {9600, "none", 8, 1}},
    {"number_with_letters_takes_leading_digits", "12ab,None,x8,1\r\n",
     {"12ab", "None", "x8", "1"}, {12, "None", 0, 1}},
    {"signed_number_is_zero", "-300,None,8,+1\r\n", {"-300", "None", "8", "+1"}, {0, "None", 8, 0}},
    {"empty_items", ",,,\r\n", {"", "", "", ""}, {0, "", 0, 0}},
    {"digits_saturate", "99999999999999999999999,None,8,1\r\n",
     {"99999999999999999999999", "None", "8", "1"}, {dor::kMaxItemNumber, "None", 8, 1}},
};

class ReadSettings : public ::testing::TestWithParam<ReadCase> {};

// Both readers run on one file in a scratch directory made for this case, so nothing from another
// case can be read by mistake.
TEST_P(ReadSettings, BothReadersFollowTheRules) {
  const ReadCase& c = GetParam();
  ScratchDirectory dir;
  std::string path = dir.File("DORCOMM.DAT");
  WriteBytes(path, c.bytes);
  LinkSettingsText text = dor::ReadLinkSettingsText(path);
  EXPECT_EQ(text.baudRate, c.text.baudRate);
  EXPECT_EQ(text.parity, c.text.parity);
  EXPECT_EQ(text.dataBits, c.text.dataBits);
  EXPECT_EQ(text.stopBits, c.text.stopBits);
  LinkSettings numbers = dor::ReadLinkSettings(path);
  EXPECT_EQ(numbers.baudRate, c.numbers.baudRate);
  EXPECT_EQ(numbers.parity, c.numbers.parity);
  EXPECT_EQ(numbers.dataBits, c.numbers.dataBits);
  EXPECT_EQ(numbers.stopBits, c.numbers.stopBits);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ReadSettings, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes that run out before a fourth item is complete. No expected values are needed, since both
// readers must throw for each case.
struct PastEndCase {
  const char* name;
  std::string bytes;
};

// Its name, where a test lists or reports its parameter.
void PrintTo(const PastEndCase& c, std::ostream* os) { *os << c.name; }

// A comma at the very end does not make an empty fourth item, whereas in ",,,\r\n" above the line
// end closes one. Byte 26 ends the file wherever it stands, even inside quotes, so the items after
// it do not count. The literal is split before "1" because a hex escape takes in every hex digit
// that follows: \x1a1 would be read as one character.
const PastEndCase kPastEndCases[] = {
    {"empty_file", ""},
    {"only_end_mark", "\x1a"},
    {"three_items", "9600,\"None\",8\r\n\x1a"},
    {"three_items_and_comma", "9600,None,8,"},
    {"three_items_and_blanks", "9600,None,8,   "},
    {"end_mark_before_fourth", std::string("9600,None,8,\x1a" "1\r\n")},
    {"end_mark_inside_quotes", std::string("9600,\"No\x1a" "ne\",8,1\r\n")},
};

class SettingsPastEnd : public ::testing::TestWithParam<PastEndCase> {};

TEST_P(SettingsPastEnd, GivesError62InBothReaders) {
  ScratchDirectory dir;
  std::string path = dir.File("DORCOMM.DAT");
  WriteBytes(path, GetParam().bytes);
  try {
    dor::ReadLinkSettingsText(path);
    // ADD_FAILURE records the failure without leaving the test, so the number reader is still
    // tried when the text reader wrongly succeeds.
    ADD_FAILURE() << "text reader read past the end";
  } catch (const LinkError& error) {
    EXPECT_EQ(error.number, 62);
  }
  try {
    dor::ReadLinkSettings(path);
    ADD_FAILURE() << "number reader read past the end";
  } catch (const LinkError& error) {
    EXPECT_EQ(error.number, 62);
    // The detail gives the bare file name, although the reader was handed the full path of the
    // scratch directory.
    EXPECT_EQ(error.detail, "DORCOMM.DAT holds fewer than four values");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsPastEnd, ::testing::ValuesIn(kPastEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An item is cut after 255 characters with no separator needed, which shifts the items behind it
// by one.
TEST(ReadSettingsItems, HoldAtMost255CharactersAndTheRestBeginsTheNextItem) {
  ScratchDirectory dir;
  std::string path = dir.File("DORCOMM.DAT");
  std::string long_word(255, 'P');
  // 255 times P fills the parity, the left-over Q becomes the data bits, and the 8 meant for them
  // becomes the stop bits. The final 1 is a fifth item and is not looked at.
  WriteBytes(path, "9600," + long_word + "Q,8,1\r\n");
  LinkSettingsText text = dor::ReadLinkSettingsText(path);
  EXPECT_EQ(text.parity, long_word);
  EXPECT_EQ(text.dataBits, "Q");
  EXPECT_EQ(text.stopBits, "8");

  // Exactly 255 characters: the comma after them still separates.
  WriteBytes(path, "9600,\"" + long_word + "\",8,1\r\n");
  // WriteBytes truncates, so the same path now holds only the second version. The quotes do not
  // count towards the 255, and no empty item appears between the closing quote and the 8.
  text = dor::ReadLinkSettingsText(path);
  EXPECT_EQ(text.parity, long_word);
  EXPECT_EQ(text.dataBits, "8");
  EXPECT_EQ(text.stopBits, "1");
}

TEST(ReadSettingsFile, MissingFileIsError53) {
  ScratchDirectory dir;
  // Pass 0 tries the number reader and pass 1 the text reader. The try block is inside the loop,
  // so the error of the first does not keep the second from running.
  for (int reader = 0; reader < 2; ++reader) {
    try {
      if (reader == 0) dor::ReadLinkSettings(dir.File("DORCOMM.DAT"));
      if (reader == 1) dor::ReadLinkSettingsText(dir.File("DORCOMM.DAT"));
      ADD_FAILURE() << "no error for a missing file";
    } catch (const LinkError& error) {
      EXPECT_EQ(error.number, 53);
    }
  }
  EXPECT_EQ(dir.Listing(), "") << "reading must not create the file";
}

TEST(ReadSettingsFile, UnreadableFileIsADiskError) {
  ScratchDirectory dir;
  // A directory in place of the file opens but cannot be read.
  ASSERT_EQ(::mkdir(dir.File("DORCOMM.DAT").c_str(), 0755), 0);
  try {
    dor::ReadLinkSettings(dir.File("DORCOMM.DAT"));
    ADD_FAILURE() << "no error for an unreadable file";
  } catch (const LinkError& error) {
    // Error 72 keeps a failed read apart from an empty file. If the failure were taken for the end
    // of the file, the result would be 62, as in the empty_file case.
    EXPECT_EQ(error.number, 72);
  }
}

// Settings to write and the exact file they must produce.
struct WriteCase {
  LinkSettings settings;
  std::string bytes;
};

TEST(WriteSettings, WritesTheExactRecordLineAndEndMark) {
  // The writer puts down what it is given without judging it: 10 data bits and 3 stop bits are
  // written as they stand, and "none" keeps its small letters. Parity is always quoted here, the
  // numbers never are. The first record is 18 bytes: 15 for the items with their commas and
  // quotes, 2 for the line end and 1 for the end mark.
  const WriteCase cases[] = {
      {{9600, "None", 8, 1}, std::string("9600,\"None\",8,1\r\n\x1a", 18)},
      {{75, "Odd", 7, 2}, std::string("75,\"Odd\",7,2\r\n\x1a")},
      {{1200, "none", 10, 3}, std::string("1200,\"none\",10,3\r\n\x1a")},
  };
  for (const WriteCase& c : cases) {
    ScratchDirectory dir;
    std::string path = dir.File("DORCOMM.DAT");
    // An older file is in place first, so the comparison of bytes also shows that nothing of it
    // survives.
    WriteBytes(path, "old contents");
    dor::WriteLinkSettings(c.settings, path);
    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_EQ(dir.Listing(), "DORCOMM.DAT\n") << "no temporary file stays behind";
    // What was written must read back as the same four values, which ties the writer to the number
    // reader.
    LinkSettings back = dor::ReadLinkSettings(path);
    EXPECT_EQ(back.baudRate, c.settings.baudRate);
    EXPECT_EQ(back.parity, c.settings.parity);
    EXPECT_EQ(back.dataBits, c.settings.dataBits);
    EXPECT_EQ(back.stopBits, c.settings.stopBits);
  }
}

TEST(WriteSettings, KeepsThePermissionsOfTheOldFile) {
  ScratchDirectory dir;
  std::string path = dir.File("DORCOMM.DAT");
  WriteBytes(path, "9600,None,8,1\r\n");
  // 0640 is chosen because it differs from the 0644 that a newly made file gets in the dangling
  // link test below. A replacement that forgot the old mode would show.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  dor::WriteLinkSettings({300, "Even", 7, 1}, path);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and leaves the permission bits to compare.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WriteSettings, ThroughASymbolicLinkReplacesTheFileItNames) {
  // Settings shared by several directories: the link stays a link, the
  // shared file gets the new settings, keeps its permissions, and nothing
  // is left beside either.
  ScratchDirectory dir;
  // The link and the file it names live in separate directories, so a temporary file left in
  // either one shows up in that directory's listing.
  ScratchDirectory sharedDir;
  std::string shared = sharedDir.File("DORCOMM.DAT");
  WriteBytes(shared, "9600,None,8,1\r\n");
  ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
  std::string path = dir.File("DORCOMM.DAT");
  ASSERT_EQ(::symlink(shared.c_str(), path.c_str()), 0);
  dor::WriteLinkSettings({1200, "Even", 7, 2}, path);
  struct stat st {};
  // lstat describes the link itself, where stat would follow it. Had the writer put a plain file
  // in place of the link, S_ISLNK would be false.
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadBytes(shared), "1200,\"Even\",7,2\r\n\x1a");
  ASSERT_EQ(::stat(shared.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Listing(), "DORCOMM.DAT\n");
  EXPECT_EQ(sharedDir.Listing(), "DORCOMM.DAT\n");
}

TEST(WriteSettings, ThroughADanglingLinkCreatesTheFileItNames) {
  // The shared file gone while dorsetup ran: it is made anew where the
  // link points, readable by all, and the link stays a link.
  ScratchDirectory dir;
  ScratchDirectory sharedDir;
  std::string shared = sharedDir.File("DORCOMM.DAT");
  std::string path = dir.File("DORCOMM.DAT");
  ASSERT_EQ(::symlink(shared.c_str(), path.c_str()), 0);
  // Under a mask of 077 a plain creation with mode 0644 would give 0600. The 0644 expected below
  // therefore holds only if the writer sets the mode regardless of the mask.
  const mode_t savedMask = ::umask(077);
  dor::WriteLinkSettings({1200, "Even", 7, 2}, path);
  ::umask(savedMask);
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadBytes(shared), "1200,\"Even\",7,2\r\n\x1a");
  ASSERT_EQ(::stat(shared.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u) << "whatever the file-creation mask";
  EXPECT_EQ(dir.Listing(), "DORCOMM.DAT\n");
  EXPECT_EQ(sharedDir.Listing(), "DORCOMM.DAT\n");
}

// The valid record that stands before each failing write. It differs from the 9600 record those
// tests try to write, so a file that was replaced after all is noticed.
const std::string kOldFile("1200,\"Even\",7,2\r\n\x1a");

TEST(WriteSettings, ReadOnlyFileIsWriteProtectedAndStaysIntact) {
  ScratchDirectory dir;
  std::string path = dir.File("DORCOMM.DAT");
  WriteBytes(path, kOldFile);
  // The directory stays writable, so simply putting a new file in place of this one would succeed.
  // The refusal has to come from the mode of the file itself.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  try {
    dor::WriteLinkSettings({9600, "None", 8, 1}, path);
    ADD_FAILURE() << "a read-only file was written";
  } catch (const LinkError& error) {
    EXPECT_EQ(error.number, 70);
  }
  EXPECT_EQ(ReadBytes(path), kOldFile);
  EXPECT_EQ(dir.Listing(), "DORCOMM.DAT\n");
}

TEST(WriteSettings, ReadOnlyDirectoryLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user writes into read-only directories";
  ScratchDirectory dir;
  std::string path = dir.File("DORCOMM.DAT");
  WriteBytes(path, kOldFile);
  // Here the file is writable, but no entry can be added to or replaced in its directory. The
  // destructor of ScratchDirectory gives the owner's rights back, without which the file in it
  // could not be removed.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  try {
    dor::WriteLinkSettings({9600, "None", 8, 1}, path);
    ADD_FAILURE() << "a file in a read-only directory was replaced";
  } catch (const LinkError& error) {
    EXPECT_EQ(error.number, 70);
  }
  EXPECT_EQ(ReadBytes(path), kOldFile);
}

TEST(WriteSettings, DiskFullLeavesTheOldFileAndNoTemporary) {
  ScratchDirectory dir;
  std::string path = dir.File("DORCOMM.DAT");
  WriteBytes(path, kOldFile);
  // A file size limit below the 18 bytes makes the write fail part-way,
  // as on a full disk.
  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write beyond the limit return an
  // error that the writer can report.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary user may raise
  // the soft one again afterwards.
  small.rlim_cur = 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The number is kept and checked later, because the limit holds for the whole process and could
  // also hit the test's own output. If nothing is thrown it stays 0 and the check for 61 fails.
  int number = 0;
  try {
    dor::WriteLinkSettings({9600, "None", 8, 1}, path);
  } catch (const LinkError& error) {
    number = error.number;
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The old handling of the signal returns only after the limit is back up, so no write can meet
  // the small limit with the signal active.
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(number, 61);
  EXPECT_EQ(ReadBytes(path), kOldFile);
  EXPECT_EQ(dir.Listing(), "DORCOMM.DAT\n");
}

TEST(WriteSettings, MissingDirectoryIsAnError) {
  ScratchDirectory dir;
  try {
    // The writer does not make the directory "absent". It reports 53, the same number the readers
    // give for a missing file.
    dor::WriteLinkSettings({9600, "None", 8, 1}, dir.File("absent/DORCOMM.DAT"));
    ADD_FAILURE() << "no error for a missing directory";
  } catch (const LinkError& error) {
    EXPECT_EQ(error.number, 53);
  }
}

}  // namespace
