#pragma once

// A result that arrives once, awaited by at most one coroutine.
//
// Awaiting a Qt signal with qCoro() is unsafe where the signal may fire more
// than once for one waiter or after the waiter is gone: every emission posts a
// delivery of its own, and the second one runs on an awaiter that was
// destroyed when the first resumed it. A Completion takes the first result
// only and resumes its waiter in a later turn of the event loop of its
// context object, never from inside complete(), so the code that completes it
// finishes before the waiter goes on. Once the context object is destroyed the
// waiter is not resumed any more.
//
// Copies share one result. Use it on the context object's thread only.

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <qcoro/coroutine.h>

#include <memory>
#include <optional>
#include <utility>

template<typename T>
class Completion {
public:
    explicit Completion(QObject *context)
        : m_state(std::make_shared<State>()) {
        m_state->context = context;
    }

    bool isCompleted() const noexcept { return m_state->result.has_value(); }

    // Sets the result unless one was set before; true when this call set it.
    bool complete(T result) const {
        if (m_state->result)
            return false;
        m_state->result.emplace(std::move(result));
        if (m_state->waiter && m_state->context) {
            QMetaObject::invokeMethod(
                m_state->context.data(),
                [state = m_state] {
                    if (const std::coroutine_handle<> waiter = std::exchange(state->waiter, {}))
                        waiter.resume();
                },
                Qt::QueuedConnection);
        }
        return true;
    }

    auto operator co_await() const noexcept { return Awaiter{m_state}; }

private:
    struct State {
        QPointer<QObject> context;
        std::optional<T> result;
        std::coroutine_handle<> waiter;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        std::coroutine_handle<> suspended;

        Awaiter(std::shared_ptr<State> s) noexcept
            : state(std::move(s)) {}
        Awaiter(const Awaiter &) = delete;
        Awaiter &operator=(const Awaiter &) = delete;
        // A coroutine destroyed while it waits is not resumed afterwards.
        ~Awaiter() {
            if (suspended && state->waiter == suspended)
                state->waiter = {};
        }

        bool await_ready() const noexcept { return state->result.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept {
            Q_ASSERT_X(!state->waiter, "Completion", "awaited twice at once");
            state->waiter = waiter;
            suspended = waiter;
        }
        T await_resume() { return *state->result; }
    };

    std::shared_ptr<State> m_state;
};
