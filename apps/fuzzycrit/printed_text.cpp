#include "apps/fuzzycrit/printed_text.h"

#include <cstdio>
#include <string_view>

#include "base/app_error.h"

namespace fz::cli {

namespace {

// A line break inside a line (a path may hold one) is shown escaped, so that every line of the
// text stays one line of the output.
void appendLine(std::string& out, std::string_view line) {
    for (const char c : line)
        out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    out += '\n';
}

}  // namespace

std::string asLines(const std::string& text) {
    std::string lines;
    const std::string_view view = text;
    for (std::size_t start = 0;;) {
        const std::size_t end = view.find("\r\n", start);
        appendLine(lines,
                   view.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 2;
    }
}

void print(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    if (std::fflush(stdout) != 0)
        throw runtimeError(errc::DeviceIoError);
}

}  // namespace fz::cli
