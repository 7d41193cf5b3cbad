// Boxes, beep, pointer and file dialog through Qt.
#include "platform/ui/qt_user_interface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QStringList>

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

// Qt reads a filter's names from the parentheses that end it; a label that already ends with its
// pattern is taken as it is.
QString nameFilter(const FileFilter& filter) {
    const QString label = fromUtf8(filter.label);
    const QString names = "(" + fromUtf8(filter.pattern).replace(';', ' ') + ")";
    return label.endsWith(names) ? label : label + " " + names;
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

std::string QtUserInterface::openFileName(std::string_view title, const std::vector<FileFilter>& filters) {
    QStringList nameFilters;
    for (const FileFilter& filter : filters)
        nameFilters << nameFilter(filter);
    QFileDialog dialog(windowInUse(m_hostWindow), fromUtf8(title), QString::fromStdString(m_lastFolder));
    dialog.setObjectName("CommonDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog.selectNameFilter(nameFilters.front());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().front();
    m_lastFolder = QFileInfo(chosen).absolutePath().toStdString();
    return chosen.toStdString();
}

}  // namespace fz::ui
