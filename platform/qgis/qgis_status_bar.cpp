// The status bar.
#include "platform/qgis/qgis_status_bar.h"

#include <qgsstatusbar.h>

#include "platform/qgis/qgis_host_error.h"
#include "platform/qgis/qgis_text.h"

namespace fz::qgis {

QgisStatusBar::QgisStatusBar(QgsStatusBar* statusBar) : m_statusBar(statusBar) {}

void QgisStatusBar::setMessage(int32_t pane, const std::string& text) {
    if (pane != 0)
        throw qgisError(gis::hosterr::InvalidArgument,
                        "QGIS's status bar has one message pane, 0, and no pane " + std::to_string(pane));
    if (!m_statusBar)
        return;
    if (text.empty())
        m_statusBar->clearMessage();
    else
        m_statusBar->showMessage(toQString(text));
    m_statusBar->repaint();
}

}  // namespace fz::qgis
