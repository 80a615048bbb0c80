// The awaited text of a send found in the received bytes as they come in
// pieces: within one piece, across two or more, after a false start that
// overlaps the text, and not at all.
#include "link/sender/awaited_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(AwaitedText, FoundInThePieceThatCompletesIt) {
  struct Case {
    std::vector<std::string> pieces;
    int seenAt;  // the index of the piece that completes the text; -1: never
  };
  const Case cases[] = {
      {{"\r\nLOADED 32 BYTES, ALL RECORDS SOUND\r\n> "}, 0},
      {{"> ", "ALL RECO", "RDS SOUND"}, 2},
      {{"ALL ", "R", "E", "C", "ORDS SOUND"}, 4},
      {{"ALL RECORDS SOUNALL RECORDS SOUND"}, 0},
      {{"ALL RECORDS SOUN", "ALL RECORDS SOUND"}, 1},
      {{"ALL RECORDS SOUN", "D"}, 1},
      {{"ALL RECORDS SOUN", "", "x", "D"}, -1},
      {{"all records sound", "ALL RECORDS SOUNDS"}, 1},
      {{"2 RECORDS WITH CHECK SUM ERRORS\r\n> "}, -1},
  };
  for (const Case& c : cases) {
    dor::AwaitedText awaited("ALL RECORDS SOUND");
    int seenAt = -1;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      bool seen = awaited.Take(c.pieces[i]);
      if (seen && seenAt < 0) seenAt = static_cast<int>(i);
      EXPECT_EQ(seen, seenAt >= 0) << c.pieces[0] << " piece " << i;
    }
    EXPECT_EQ(seenAt, c.seenAt) << c.pieces[0];
    EXPECT_EQ(awaited.Seen(), c.seenAt >= 0);
  }
}

}  // namespace
