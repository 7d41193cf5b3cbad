// What a user does to the dialog's windows, done from inside the event loop that runs them.
#pragma once

#include <QListWidget>
#include <QWidget>

#include <functional>

namespace fz::driving {

// Runs act, at the first turn of its event loop, in the next modal window that opens over the one
// active now.
void whenModalOpens(std::function<void(QWidget&)> act);

void click(QWidget& widget);

void clickEntry(QListWidget& list, int row);

}  // namespace fz::driving
