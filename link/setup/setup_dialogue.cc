// The setup dialogue, pass by pass.
#include "link/setup/setup_dialogue.h"

#include <climits>
#include <cstddef>
#include <string_view>

#include "link/common/errors.h"
#include "link/common/missing_settings.h"
#include "link/common/port_settings.h"
#include "link/common/screen_conventions.h"
#include "link/setup/setup_form.h"
#include "platform/serial/line_settings.h"

namespace dor {
namespace {

// The ten line speeds (kLineSpeeds) are cycled through slowest first.
using platform::kLineSpeeds;
constexpr std::string_view kIllegalCombination = "Illegal Combination of Data- and Parity-bits !!!";
constexpr unsigned char kEnter = 13;

// The dialogue's state between passes.
struct SetupState {
  LinkSettings stored;   // as read, never changed
  LinkSettings working;  // edited, and written at the end
  bool messagePending = false;
};

bool IsEnter(const platform::Key& key) {
  return key.kind == platform::Key::kCharacter && key.code == kEnter;
}

void ShowAt(platform::Screen& screen, int row, int column, std::string_view text) {
  screen.Locate(row, column);
  screen.Write(text);
}

// Shows a value in normal colour after Enter accepted it.
void Accept(platform::Screen& screen, int row, int column, std::string_view text) {
  screen.Locate(row, column);
  screen.SetColour(kNormal);
  screen.Write(text);
}

void ShowStoredValues(platform::Screen& screen, const LinkSettings& values) {
  screen.SetColour(kNormal);
  ShowAt(screen, 7, 32, DisplayedNumber(values.baudRate));
  screen.LineEnd();
  ShowAt(screen, 9, 33, values.parity);
  screen.LineEnd();
  ShowAt(screen, 11, 32, DisplayedNumber(values.dataBits));
  screen.LineEnd();
  ShowAt(screen, 13, 32, DisplayedNumber(values.stopBits));
  screen.LineEnd();
}

void EditLineSpeed(platform::Screen& screen, SetupState& state) {
  long& baudRate = state.working.baudRate;
  // The read position after the current rate; a rate of 0 leaves it at
  // the first rate.
  std::size_t position = 0;
  long lastTaken = 0;
  while (lastTaken != baudRate) {
    if (position == kLineSpeeds.size()) {
      FatalError(screen, kErrorListPastEnd,
                 "the stored line speed " + std::to_string(baudRate) +
                     " in " + kSettingsFileName + " is not one of the ten rates");
    }
    lastTaken = kLineSpeeds[position++];
  }
  for (;;) {
    ShowAt(screen, 7, 32, DisplayedNumber(baudRate) + " ");
    platform::Key key = screen.WaitKey();
    if (state.messagePending) ShowAt(screen, 16, 14, std::string(48, ' '));
    if (IsEnter(key)) {
      Accept(screen, 7, 32, DisplayedNumber(baudRate));
      screen.SetColour(kHighlight);
      return;
    }
    // After the fastest rate (9600) the list starts again.
    if (baudRate == kLineSpeeds.back() || position == kLineSpeeds.size()) position = 0;
    baudRate = kLineSpeeds[position++];
  }
}

void EditParity(platform::Screen& screen, std::string& parity) {
  for (;;) {
    ShowAt(screen, 9, 33, parity + " ");
    if (IsEnter(screen.WaitKey())) {
      Accept(screen, 9, 33, parity);
      screen.SetColour(kHighlight);
      return;
    }
    // The parity words in turn; a word outside them, compared exactly,
    // stays as it is.
    for (std::size_t i = 0; i < kParityWords.size(); ++i) {
      if (parity == kParityWords[i].word) {
        parity = kParityWords[(i + 1) % kParityWords.size()].word;
        break;
      }
    }
  }
}

void EditDataBits(platform::Screen& screen, long& dataBits) {
  for (;;) {
    ShowAt(screen, 11, 32, DisplayedNumber(dataBits));
    if (IsEnter(screen.WaitKey())) {
      Accept(screen, 11, 32, DisplayedNumber(dataBits));
      screen.SetColour(kHighlight);
      return;
    }
    if (dataBits == 8) {
      dataBits = 4;
    } else if (dataBits < LONG_MAX) {
      ++dataBits;
    }
  }
}

void EditStopBits(platform::Screen& screen, long& stopBits) {
  for (;;) {
    ShowAt(screen, 13, 32, DisplayedNumber(stopBits));
    if (IsEnter(screen.WaitKey())) {
      Accept(screen, 13, 32, DisplayedNumber(stopBits));
      return;
    }
    if (stopBits == 1) {
      stopBits = 2;
    } else if (stopBits == 2) {
      stopBits = 1;
    }
  }
}

// Any word but None exactly (a none in lower case too) asks for a parity.
bool IllegalCombination(const LinkSettings& values) {
  return !DataBitsFitParity(values.parity != kParityWords.front().word, values.dataBits);
}

// One editing pass through the four fields; false when the combination
// test refused the result.
bool EditingPass(platform::Screen& screen, SetupState& state) {
  screen.SetColour(kHighlight);
  EditLineSpeed(screen, state);
  EditParity(screen, state.working.parity);
  EditDataBits(screen, state.working.dataBits);
  EditStopBits(screen, state.working.stopBits);
  if (!IllegalCombination(state.working)) return true;
  state.messagePending = true;
  screen.SetColour(kWarning);
  ShowAt(screen, 16, 14, kIllegalCombination);
  screen.Beep();
  screen.SetColour(kNormal);
  return false;
}

// Asks question at row 16, column 15 until the answer is not empty; the
// answer comes back without its leading blanks, and the colour is left
// light red.
std::string Ask(platform::Screen& screen, std::string_view question) {
  std::string answer;
  for (;;) {
    screen.SetColour(kHighlight);
    ShowAt(screen, 16, 15, question);
    answer = screen.ReadLine();
    answer.erase(0, answer.find_first_not_of(' '));
    if (!answer.empty()) break;
  }
  screen.SetColour(kAnswered);
  return answer;
}

bool IsNo(const std::string& answer) { return answer[0] == 'N' || answer[0] == 'n'; }

bool Unchanged(const LinkSettings& stored, const LinkSettings& working) {
  return stored.baudRate == working.baudRate && stored.parity == working.parity &&
         stored.dataBits == working.dataBits && stored.stopBits == working.stopBits;
}

}  // namespace

void RunSetup(platform::Screen& screen, const std::string& path) {
  screen.SetColour(kNormal);
  screen.Clear();
  DrawSetupForm(screen);

  SetupState state;
  try {
    state.stored = ReadLinkSettings(path);
  } catch (const LinkError& error) {
    EndForSettingsFailure(screen, error);
  }
  state.working = state.stored;
  ShowStoredValues(screen, state.stored);

  for (;;) {
    if (!EditingPass(screen, state)) continue;
    if (!IsNo(Ask(screen, "New values ok (y/n) "))) break;
    state.messagePending = true;
  }
  if (!Unchanged(state.stored, state.working) &&
      !IsNo(Ask(screen, "Make these changes permanent (y/n) "))) {
    try {
      WriteLinkSettings(state.working, path);
    } catch (const LinkError& error) {
      FatalError(screen, error.number, error.detail);
    }
  }
  screen.Clear();
}

}  // namespace dor
