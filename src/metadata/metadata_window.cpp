#include "metadata/metadata_window.h"

#include <cstdio>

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
    std::fwrite(m_text.data(), 1, m_text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace fz
