#include "dialog/qt/qt_frm_ress.h"

#include "ui_frm_ress.h"

namespace fz::qt {

QPixmap QtFrmRess::Picture1() {
    if (!m_form)
        m_form = std::make_unique<WidgetForm>(ui::laidOut<Ui::frm_ress, QWidget>());
    // Read as a property: the same call under Qt 5 and Qt 6.
    return m_form->control<QLabel>("Picture1").property("pixmap").value<QPixmap>();
}

}  // namespace fz::qt
