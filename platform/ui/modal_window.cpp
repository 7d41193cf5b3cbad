#include "platform/ui/modal_window.h"

#include <QPushButton>
#include <QWindow>

namespace fz::ui {

void showModal(QDialog& window, QWidget* owner) {
    if (owner && owner != &window) {
        QWidget* ownerWindow = owner->window();
        window.winId();  // makes the native window, to which the owner is given
        if (QWindow* native = window.windowHandle())
            native->setTransientParent(ownerWindow->windowHandle());
        window.move(ownerWindow->frameGeometry().center() - window.rect().center());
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
