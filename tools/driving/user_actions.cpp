/*
 * Works Qt windows from code that a modal event loop would otherwise block: a zero-interval timer
 * waits for the new window, and simulated left clicks land on the centre of a widget or list row.
 */
#include "tools/driving/user_actions.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace fz::driving {

void whenModalOpens(std::function<void(QWidget&)> act) {
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, before, act = std::move(act)] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window == before || !window->isVisible())
            return;
        // Stopped before act, which may run a nested event loop where the timer would fire again.
        poll->stop();
        poll->deleteLater();
        act(*window);
    });
    poll->start(0);
}

void click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
}

void clickEntry(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(row)).center());
}

}  // namespace fz::driving
