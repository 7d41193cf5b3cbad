// The language the user chose last, kept per user: application "Tolmar_Vaporel", section "params",
// key "lang".
#pragma once

#include <string>

namespace fz {

// The stored language code, or "fr" when none is stored.
std::string storedLanguage();
// An AppError when the setting cannot be written.
void storeLanguage(const std::string& code);

}  // namespace fz
