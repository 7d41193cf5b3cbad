#include "metadata/metadata_window.h"

#include <cstdio>
#include <string_view>

#include "errors/app_error.h"

namespace fz {

namespace {
ConsoleMetadataWindow g_console;
MetadataWindow* g_current = &g_console;
}  // namespace

MetadataWindow& metadataWindow() {
    return *g_current;
}

MetadataWindow* installMetadataWindow(MetadataWindow* window) {
    MetadataWindow* previous = g_current;
    g_current = window ? window : &g_console;
    return previous;
}

namespace {

// A line break inside a line (a path may hold one) is shown escaped, so that every line of the
// text stays one line of the output.
void appendLine(std::string& out, std::string_view line) {
    for (char c : line)
        out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    out += '\n';
}

}  // namespace

void ConsoleMetadataWindow::showModal() {
    std::string out;
    const std::string_view text = m_text;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        appendLine(out, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        throw runtimeError(errc::DeviceIoError);
}

}  // namespace fz
