// GDAL registered once for the process; GDAL's own messages held back while we call it, so that
// they reach the user in our errors instead of on the terminal.
#pragma once

#include <string>

namespace fz::gis {

void ensureGdalRegistered();

class QuietGdal {
  public:
    QuietGdal();
    ~QuietGdal();
    QuietGdal(const QuietGdal&) = delete;
    QuietGdal& operator=(const QuietGdal&) = delete;
    // GDAL's last message since construction, or fallback when it said nothing.
    std::string lastMessage(const std::string& fallback) const;
};

}  // namespace fz::gis
