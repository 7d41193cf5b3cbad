/*
 * Polls from the event loop every 5 ms until a new modal window is visible, then runs the action
 * on it once, or fails the test after 5 seconds.
 */
#include "tests/support/modal_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace fz::test {

void whenModalOpens(std::function<void(QWidget& window)> act) {
    constexpr int kPatienceMs = 5000;
    // A QPointer turns null when its window is destroyed, so a new window at the same address
    // still counts as new.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, before, clock, act = std::move(act)] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window != before && window->isVisible()) {
            // Stopped before act, which may run an event loop itself; a live timer would call act
            // again.
            poll->deleteLater();
            poll->stop();
            act(*window);
        } else if (clock->elapsed() > kPatienceMs) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    poll->start(5);
}

}  // namespace fz::test
