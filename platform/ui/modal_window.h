// Windows shown modally: over the window the user is working in, returning once closed.
#pragma once

#include <QDialog>

namespace fz::ui {

// Shows window modally, centred over the window in use (the map application's, or the dialog's),
// and returns once the user has closed it. It is not made a child of the window in use, so it lives
// as long as whoever made it keeps it.
void showModal(QDialog& window);

// Every button of window answers its click only: Enter presses none of them.
void noDefaultButton(QWidget& window);

}  // namespace fz::ui
