#include "platform/ui/modal_window.h"

#include <QApplication>
#include <QPushButton>
#include <QWindow>

namespace fz::ui {

void showModal(QDialog& window) {
    QWidget* inUse = QApplication::activeModalWidget();
    if (!inUse)
        inUse = QApplication::activeWindow();
    if (inUse && inUse != &window) {
        window.winId();  // makes the native window, to which the owner is given
        if (QWindow* native = window.windowHandle())
            native->setTransientParent(inUse->window()->windowHandle());
        window.move(inUse->window()->frameGeometry().center() - window.rect().center());
    }
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

void noDefaultButton(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

}  // namespace fz::ui
