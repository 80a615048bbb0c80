// DORCOMM.DAT, the four serial parameters shared by dorlink and dorsetup.
#pragma once

#include <string>

namespace dor {

constexpr const char* kSettingsFileName = "DORCOMM.DAT";

// The settings as dorlink holds them: four texts exactly as read.
struct LinkSettingsText {
  std::string baudRate;
  std::string parity;
  std::string dataBits;
  std::string stopBits;
};

// The settings as dorsetup holds them: numbers and the parity word.
struct LinkSettings {
  long baudRate = 0;
  std::string parity;
  long dataBits = 0;
  long stopBits = 0;
};

// Both readers throw LinkError (errors.h): 53 when the file is missing,
// 62 when it holds fewer than four items, other numbers for disk errors.
LinkSettingsText ReadLinkSettingsText(const std::string& path = kSettingsFileName);
LinkSettings ReadLinkSettings(const std::string& path = kSettingsFileName);

// The bytes of the file for settings: the record line, CR LF and the end
// mark 26, as in 9600,"None",8,1 CR LF 26.
std::string FormatLinkSettings(const LinkSettings& settings);

// Replaces the file atomically with the record line and the end mark;
// throws LinkError on failure, leaving the old file untouched.
void WriteLinkSettings(const LinkSettings& settings,
                       const std::string& path = kSettingsFileName);

}  // namespace dor
