// Boxes, beep and pointer through Qt.
#include "platform/ui/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace fz::ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The window the user is working in, so that a box shows over it and blocks it.
QWidget* windowInUse(QWidget* hostWindow) {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return hostWindow;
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

void QtUserInterface::showBox(std::string_view text, Icon icon, std::string_view title) {
    // The component's texts end their lines with CR LF; Qt breaks a line at the LF alone.
    QString message = fromUtf8(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(boxIcon(icon), fromUtf8(title), message, QMessageBox::Ok, windowInUse(m_hostWindow));
    // A busy pointer must not hide that the box waits for the user.
    const bool wasBusy = m_busy;
    setBusyPointer(false);
    box.exec();
    setBusyPointer(wasBusy);
}

}  // namespace fz::ui
