// The line settings of DORCOMM.DAT's four texts: every value's meaning
// and default, the refused ones with the option text that names them,
// and the combination rule of data bits and parity.
#include "link/common/port_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "link/common/errors.h"

namespace {

using dor::LinkSettingsText;
using platform::Parity;

struct Accepted {
  LinkSettingsText settings;
  int rate;
  Parity parity;
  int dataBits;
  int stopBits;
};

std::string Shown(const LinkSettingsText& s) {
  return s.baudRate + "|" + s.parity + "|" + s.dataBits + "|" + s.stopBits;
}

TEST(PortSettings, AcceptedValuesAndTheirSettings) {
  const Accepted cases[] = {
      {{"9600", "None", "8", "1"}, 9600, Parity::kNone, 8, 1},
      {{"1200", "Even", "7", "2"}, 1200, Parity::kEven, 7, 2},
      {{"75", "Odd", "5", "1"}, 75, Parity::kOdd, 5, 1},
      {{"110", "mark", "6", "2"}, 110, Parity::kMark, 6, 2},
      {{"1800", "space", "7", "1"}, 1800, Parity::kSpace, 7, 1},
      // Only the first character of the word counts.
      {{"300", "e", "7", "1"}, 300, Parity::kEven, 7, 1},
      {{"600", "Nonsense", "8", "1"}, 600, Parity::kNone, 8, 1},
      // Empty values: rate 300, parity E, 7 data bits, stop bits 2 at 75
      // and 110, else 1.
      {{"", "", "", ""}, 300, Parity::kEven, 7, 1},
      {{"75", "", "", ""}, 75, Parity::kEven, 7, 2},
      {{"110", "N", "", ""}, 110, Parity::kNone, 7, 2},
      {{"150", "N", "", ""}, 150, Parity::kNone, 7, 1},
      // Blanks around the values; a word that begins with a blank gives
      // no letter, which is E.
      {{" 2400 ", "N", " 8 ", " 1 "}, 2400, Parity::kNone, 8, 1},
      {{"4800", " None", "7", "1"}, 4800, Parity::kEven, 7, 1},
      {{"0300", "Odd", "07", "01"}, 300, Parity::kOdd, 7, 1},
  };
  for (const Accepted& c : cases) {
    platform::LineSettings line;
    ASSERT_NO_THROW(line = dor::PortSettingsFor(c.settings)) << Shown(c.settings);
    EXPECT_EQ(line.rate, c.rate) << Shown(c.settings);
    EXPECT_EQ(line.parity, c.parity) << Shown(c.settings);
    EXPECT_EQ(line.dataBits, c.dataBits) << Shown(c.settings);
    EXPECT_EQ(line.stopBits, c.stopBits) << Shown(c.settings);
  }
}

TEST(PortSettings, RefusedValuesAreError64) {
  const LinkSettingsText cases[] = {
      {"9600", "None", "4", "1"},   // 4 data bits with no parity
      {"9600", "Even", "4", "1"},   // 4 data bits: the host frames 5 to 8
      {"9600", "Even", "8", "1"},   // 8 data bits with parity
      {"9600", "", "8", "1"},       // the empty parity is E
      {"9600", "Odd", "8", "1"},
      {"19200", "None", "8", "1"},  // not one of the ten rates
      {"09600", "None", "8", "1"},  // more than four digits
      {"96OO", "None", "8", "1"},
      {"-300", "None", "8", "1"},
      {"9600", "X", "8", "1"},
      {"9600", "None", "9", "1"},
      {"9600", "None", "3", "1"},
      {"9600", "None", "8", "3"},
      {"9600", "None", "8", "0"},
      {"9600", "None", "8", "1 1"},
      // A comma in a value is part of it: the value is refused, and
      // nothing of it becomes the next one.
      {"96,00", "None", "8", "1"},
      {"9600", ",", "8", "1"},
      {"9600", "None", "8", "1,CS"},
      {"9600", "None", "8,1", ""},
  };
  for (const LinkSettingsText& settings : cases) {
    try {
      dor::PortSettingsFor(settings);
      ADD_FAILURE() << "accepted: " << Shown(settings);
    } catch (const dor::LinkError& error) {
      EXPECT_EQ(error.number, dor::kErrorBadFileName) << Shown(settings);
      EXPECT_EQ(error.detail.rfind("serial port options " + dor::PortOptionsText(settings) +
                                       " refused: ",
                                   0),
                0u)
          << error.detail;
    }
  }
}

TEST(PortSettings, RefusalNamesTheOptionTextAndTheCause) {
  struct Case {
    LinkSettingsText settings;
    const char* detail;
  };
  const Case cases[] = {
      {{"9600", "None", "4", "1"},
       "serial port options COM1:9600,N,4,1,CS,DS,CD refused: 4 data bits need parity"},
      {{"9600", "Even", "8", "1"},
       "serial port options COM1:9600,E,8,1,CS,DS,CD refused: 8 data bits allow no parity"},
      {{"1200", "Even", "4", "2"},
       "serial port options COM1:1200,E,4,2,CS,DS,CD refused: the serial device frames 5 to 8 "
       "data bits"},
      {{" 19200", "None", "8", "1"},
       "serial port options COM1: 19200,N,8,1,CS,DS,CD refused: no line speed 19200"},
      {{"9600", "xyz", "8", "1"},
       "serial port options COM1:9600,x,8,1,CS,DS,CD refused: no parity x"},
      {{"9600", "None", " 9 ", "1"},
       "serial port options COM1:9600,N, 9 ,1,CS,DS,CD refused: no data bits 9"},
      {{"9600", "None", "8", "3"},
       "serial port options COM1:9600,N,8,3,CS,DS,CD refused: no stop bits 3"},
  };
  for (const Case& c : cases) {
    try {
      dor::PortSettingsFor(c.settings);
      ADD_FAILURE() << "accepted: " << Shown(c.settings);
    } catch (const dor::LinkError& error) {
      EXPECT_EQ(error.detail, c.detail);
    }
  }
}

TEST(PortSettings, DataBitsFitParity) {
  struct Case {
    bool withParity;
    long dataBits;
    bool fits;
  };
  const Case cases[] = {
      {false, 4, false}, {false, 5, true}, {false, 7, true}, {false, 8, true},
      {true, 4, true},   {true, 7, true},  {true, 8, false}, {true, 9, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dor::DataBitsFitParity(c.withParity, c.dataBits), c.fits)
        << c.withParity << " " << c.dataBits;
  }
}

TEST(PortSettings, EachParityWordNamesItsParity) {
  const char* const words[] = {"None", "Even", "Odd", "Mark", "Space"};
  const Parity parities[] = {Parity::kNone, Parity::kEven, Parity::kOdd, Parity::kMark,
                             Parity::kSpace};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(dor::PortSettingsFor({"9600", words[i], "7", "1"}).parity, parities[i]) << words[i];
  }
}

}  // namespace
