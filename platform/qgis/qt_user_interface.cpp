// Boxes, beep and pointer through Qt.
#include "platform/qgis/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>

namespace fz::qgis {

namespace {

QMessageBox::Icon boxIcon(ui::Icon icon) {
    switch (icon) {
        case ui::Icon::Critical:
            return QMessageBox::Critical;
        case ui::Icon::Exclamation:
            return QMessageBox::Warning;
        case ui::Icon::Information:
            return QMessageBox::Information;
        case ui::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

QtUserInterface::~QtUserInterface() {
    setBusyPointer(false);
}

void QtUserInterface::beep() {
    QApplication::beep();
}

void QtUserInterface::setBusyPointer(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUserInterface::showBox(std::string_view text, ui::Icon icon, std::string_view title) {
    // The component's texts end their lines with CR LF; Qt breaks a line at the LF alone.
    QString message = fromUtf8(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(boxIcon(icon), fromUtf8(title), message, QMessageBox::Ok, m_parent);
    // A box during a calculation shows the ordinary pointer.
    const bool busy = m_busy;
    setBusyPointer(false);
    box.exec();
    setBusyPointer(busy);
}

}  // namespace fz::qgis
