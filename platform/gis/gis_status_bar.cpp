// Status bar panes.
#include "platform/gis/gis_status_bar.h"

#include "platform/gis/host_error.h"

namespace fz::gis {

void GisStatusBar::setMessage(int32_t pane, const std::string& text) {
    if (pane < 0)
        throw hostError(hosterr::InvalidArgument, "There is no status bar pane " + std::to_string(pane));
    m_panes[pane] = text;
    if (m_listener)
        m_listener(pane, text);
}

std::string GisStatusBar::message(int32_t pane) const {
    const auto found = m_panes.find(pane);
    return found == m_panes.end() ? std::string() : found->second;
}

}  // namespace fz::gis
