// Failures of the host's own files (a shapefile's table and its rewrite) as host errors that name
// the file: not found, read-only, or an input/output failure.
#pragma once

#include <string>

#include "platform/sys/binary_file.h"

namespace fz::gis {

AppError hostFileError(sys::FileOp op, const std::string& path, int err);

}  // namespace fz::gis
