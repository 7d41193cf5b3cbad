// The texts of the user's language by number, as the dialog would show them.
#pragma once

#include <cstdint>
#include <string>

namespace fz::cli {

// Empty while no text store is loaded, as in the dialog before any load.
std::string localisedText(int16_t number);

}  // namespace fz::cli
