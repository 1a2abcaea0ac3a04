#pragma once

// State-holder base. A bloc owns one immutable state value, takes events with
// add() and runs their handler in a later turn of the event loop, in arrival
// order. Handlers that wait are coroutines; they interleave with later events
// at their awaits. A state equal to the current one is not published.

#include "utils/guarded.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <utility>

class BlocBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void stateChanged();
};

template<class State, class Event>
class Bloc : public BlocBase {
public:
    using StateType = State;
    using EventType = Event;

    explicit Bloc(State initial, QObject *parent = nullptr)
        : BlocBase(parent)
        , m_state(std::move(initial)) {}

    const State &state() const noexcept { return m_state; }

    void add(Event event) {
        ++m_pending;
        QMetaObject::invokeMethod(
            this,
            [this, event = std::move(event)]() mutable {
                --m_pending;
                guarded::start(m_name, onEvent(std::move(event)));
            },
            Qt::QueuedConnection);
    }

    // Events added whose handler has not started yet.
    int pendingEvents() const noexcept { return m_pending; }

protected:
    // The handler of one event. It may be a coroutine; what it throws ends
    // that event's handling only.
    virtual QCoro::Task<> onEvent(Event event) = 0;

    // Publishes next unless it equals the current state.
    void emitState(State next) {
        if (next == m_state)
            return;
        m_state = std::move(next);
        Q_EMIT stateChanged();
    }

    // Name used in diagnostic lines of this bloc's guarded zone.
    void setDiagnosticName(const char *name) { m_name = name; }

private:
    State m_state;
    int m_pending = 0;
    const char *m_name = "bloc handler";
};

// Generation counter of a restartable handler: a new event bumps it, and a
// continuation that finds its generation stale closes what it opened and stops.
class Generation {
public:
    std::uint64_t next() noexcept { return ++m_value; }
    std::uint64_t current() const noexcept { return m_value; }
    bool isCurrent(std::uint64_t generation) const noexcept { return generation == m_value; }

private:
    std::uint64_t m_value = 0;
};
