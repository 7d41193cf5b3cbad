// The mouse events that the windows' handlers follow, on any widget: a button released over it, the
// mouse moved over it. The handler lives as long as the widget.
#pragma once

#include <QWidget>

#include <functional>

namespace fz::ui {

// Runs handler each time a mouse button is released over widget (for a list, give its viewport:
// the items lie there). Keys never run it.
void onMouseRelease(QWidget& widget, std::function<void()> handler);

// Runs handler on every move of the mouse over widget, a button held or not.
void onMouseMove(QWidget& widget, std::function<void()> handler);

}  // namespace fz::ui
