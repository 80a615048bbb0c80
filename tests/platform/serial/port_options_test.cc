// Reading the port option text: every element's values and defaults, and
// the refused texts.
#include "platform/serial/port_options.h"

#include <gtest/gtest.h>

#include "platform/serial/serial_port.h"

namespace {

using platform::LineSettings;
using platform::ParsePortOptions;

struct Accepted {
  const char* text;
  int rate;
  char parity;
  int dataBits;
  int stopBits;
};

TEST(PortOptions, AcceptedTextsAndTheirSettings) {
  const Accepted cases[] = {
      {"COM1:9600,N,8,1,CS,DS,CD", 9600, 'N', 8, 1},
      {"COM1:1200,E,7,2,CS,DS,CD", 1200, 'E', 7, 2},
      {"COM1:75,O,5,1,CS,DS,CD", 75, 'O', 5, 1},
      {"COM1:110,m,6,2,CS,DS,CD", 110, 'M', 6, 2},
      {"COM1:1800,s,7,1,CS,DS,CD", 1800, 'S', 7, 1},
      {"COM1:300,e,7,1", 300, 'E', 7, 1},
      // Empty elements: rate 300, parity E, 7 data bits, stop bits 2 at
      // 75 and 110, else 1.
      {"COM1:,,,,CS,DS,CD", 300, 'E', 7, 1},
      {"COM1:", 300, 'E', 7, 1},
      {"COM1:75,,,,CS,DS,CD", 75, 'E', 7, 2},
      {"COM1:110,N,,", 110, 'N', 7, 2},
      {"COM1:150,N,,", 150, 'N', 7, 1},
      // Blanks between the elements, lower-case names.
      {" com1: 2400 , N , 8 , 1 , cs , ds , cd ", 2400, 'N', 8, 1},
      {"COM1:600,N,5,1,CD", 600, 'N', 5, 1},
  };
  for (const Accepted& c : cases) {
    LineSettings line;
    ASSERT_NO_THROW(line = ParsePortOptions(c.text)) << c.text;
    EXPECT_EQ(line.rate, c.rate) << c.text;
    EXPECT_EQ(line.parity, c.parity) << c.text;
    EXPECT_EQ(line.dataBits, c.dataBits) << c.text;
    EXPECT_EQ(line.stopBits, c.stopBits) << c.text;
  }
}

TEST(PortOptions, RefusedTextsAreError64) {
  const char* const cases[] = {
      "COM1:9600,N,4,1,CS,DS,CD",   // 4 data bits with no parity
      "COM1:9600,E,4,1,CS,DS,CD",   // 4 data bits: the host frames 5 to 8
      "COM1:9600,E,8,1,CS,DS,CD",   // 8 data bits with parity
      "COM1:9600,,8,1,CS,DS,CD",    // the empty parity is E
      "COM1:9600,O,8,1",
      "COM1:19200,N,8,1,CS,DS,CD",  // not one of the ten rates
      "COM1:96OO,N,8,1",
      "COM1:-300,N,8,1",
      "COM1:9600,X,8,1",
      "COM1:9600,NO,8,1",
      "COM1:9600,N,9,1",
      "COM1:9600,N,3,1",
      "COM1:9600,N,8,3",
      "COM1:9600,N,8,0",
      "COM1:9600,N,8,1,RS",
      "COM1:9600,N,8,1,LF",
      "COM1:9600,N,8,1,CS1000",
      "COM2:9600,N,8,1",
      "9600,N,8,1",
      "",
  };
  for (const char* text : cases) {
    try {
      ParsePortOptions(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const platform::PortFailure& failure) {
      EXPECT_EQ(failure.fault, platform::PortFault::kBadOptions) << text;
      EXPECT_FALSE(failure.detail.empty());
    }
  }
}

}  // namespace
