// Text files in the ANSI code page, as Windows users' tools read them (the error log).
#pragma once

#include <string>
#include <string_view>

namespace fz::sys {

// Appends utf8Text, converted to Windows-1252, at the end of the file, which is created when
// missing and never shortened. Throws AppError 76 (path not found) or 75 (access error) when it
// cannot be opened, 61 (disk full) or 57 (device error) when the text cannot be written.
void appendAnsiText(const std::string& path, std::string_view utf8Text);

}  // namespace fz::sys
