// The sinks connected to one event source. An event reaches the sinks connected when it is fired
// and still connected when their turn comes, so that a handler may connect or disconnect sinks
// (its own included) while the event is delivered.
#pragma once

#include <algorithm>
#include <vector>

namespace fz::gis {

template <class Sink>
class EventSinks {
  public:
    // A sink is connected at most once.
    void connect(Sink* sink) {
        if (sink && !connected(sink))
            m_sinks.push_back(sink);
    }
    void disconnect(Sink* sink) { std::erase(m_sinks, sink); }
    bool connected(Sink* sink) const {
        return std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end();
    }

    template <class Event>
    void fire(Event event) {
        const std::vector<Sink*> snapshot = m_sinks;
        for (Sink* sink : snapshot)
            if (connected(sink))
                (sink->*event)();
    }

  private:
    std::vector<Sink*> m_sinks;
};

}  // namespace fz::gis
