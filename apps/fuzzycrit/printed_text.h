// What a window showed, on standard output: a text box's lines, separated by CR LF inside, each
// ended by a line feed.
#pragma once

#include <string>

namespace fz::cli {

// The lines of text, each followed by "\n"; a line break inside a line is shown as \n (or \r).
std::string asLines(const std::string& text);

// Writes bytes on standard output; a failure to write is a device error (57).
void print(const std::string& bytes);

}  // namespace fz::cli
