#include "platform/ui/widget_events.h"

#include <QEvent>

#include <utility>

namespace fz::ui {

namespace {

// Watches one kind of event on the widget it is a child of, and lets the event go on.
class EventWatch final : public QObject {
  public:
    EventWatch(QWidget& widget, QEvent::Type type, std::function<void()> handler)
        : QObject(&widget), m_type(type), m_handler(std::move(handler)) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == m_type && watched == parent())
            m_handler();
        return false;
    }

  private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

}  // namespace

void onMouseRelease(QWidget& widget, std::function<void()> handler) {
    new EventWatch(widget, QEvent::MouseButtonRelease, std::move(handler));
}

void onMouseMove(QWidget& widget, std::function<void()> handler) {
    widget.setMouseTracking(true);
    new EventWatch(widget, QEvent::MouseMove, std::move(handler));
}

}  // namespace fz::ui
