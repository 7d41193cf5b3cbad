// Windows shown modally: over the window the user is working in, returning once closed.
#pragma once

#include <QDialog>

namespace fz::ui {

// Shows window modally as owner's child window, centred over it (the map application's main window,
// or the dialog), and returns once the user has closed it; over no window when owner is nullptr.
// It is not made owner's QObject child, so it lives as long as whoever made it keeps it.
void showModal(QDialog& window, QWidget* owner);

// Every button of window answers its click only: Enter presses none of them.
void noDefaultButton(QWidget& window);

}  // namespace fz::ui
