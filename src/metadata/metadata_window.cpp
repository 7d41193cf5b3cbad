#include "metadata/metadata_window.h"

#include <cstdio>

#include "base/app_error.h"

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

void ConsoleMetadataWindow::showModal() {
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = m_text.find("\r\n", start);
        out.append(m_text, start, end == std::string::npos ? std::string::npos : end - start) += '\n';
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        throw runtimeError(errc::DeviceIoError);
}

}  // namespace fz
