// The dorsetup dialogue: the form, the four fields cycling through their
// values, the combination test, the two questions and the rewriting of
// DORCOMM.DAT.
#pragma once

#include <string>

#include "link/common/link_settings.h"
#include "platform/terminal/screen.h"

namespace dor {

// Runs the whole dialogue on screen with the settings file at path, and
// returns after the final clear screen. Ends through ProgramEnd (thrown)
// when the file is missing or on a fatal error.
void RunSetup(platform::Screen& screen, const std::string& path = kSettingsFileName);

}  // namespace dor
