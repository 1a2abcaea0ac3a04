#pragma once

// A single-listener stream: values added while nobody listens wait for the
// listener, which then receives them in order. A new listener takes over
// from the one before. Values reach the listener in a later turn of the
// event loop, never inside add(). A listener whose context object is gone
// counts as none, so the values wait for the next one.

#include "utils/guarded.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

template<class T>
class BufferedChannel {
public:
    using Listener = std::function<void(const T &)>;

    BufferedChannel()
        : m_shared(std::make_shared<Shared>()) {}
    BufferedChannel(const BufferedChannel &) = delete;
    BufferedChannel &operator=(const BufferedChannel &) = delete;

    void add(T value) {
        m_shared->pending.append(std::move(value));
        schedule(m_shared);
    }

    // `listener` runs on `context`'s thread while `context` lives.
    void listen(QObject *context, Listener listener) {
        Shared &shared = *m_shared;
        shared.context = context;
        shared.listener = std::move(listener);
        ++shared.generation;
        shared.scheduled.reset();
        schedule(m_shared);
    }

    // Values not yet delivered.
    qsizetype pendingCount() const noexcept { return m_shared->pending.size(); }

private:
    struct Shared {
        QPointer<QObject> context;
        Listener listener;
        QList<T> pending;
        std::uint64_t generation = 0;
        std::optional<std::uint64_t> scheduled; // the generation a delivery is queued for
    };

    static void schedule(const std::shared_ptr<Shared> &shared) {
        if (!shared->context || shared->pending.isEmpty() ||
            shared->scheduled == shared->generation)
            return;
        const std::uint64_t generation = shared->generation;
        shared->scheduled = generation;
        std::weak_ptr<Shared> weak = shared;
        QMetaObject::invokeMethod(
            shared->context.data(),
            [weak, generation] {
                if (const std::shared_ptr<Shared> alive = weak.lock())
                    deliver(*alive, generation);
            },
            Qt::QueuedConnection);
    }

    static void deliver(Shared &shared, std::uint64_t generation) {
        if (shared.generation != generation)
            return; // a newer listener has its own delivery queued
        shared.scheduled.reset();
        while (shared.context && !shared.pending.isEmpty() && shared.generation == generation) {
            const T value = shared.pending.takeFirst();
            // A copy: the listener may replace itself while it runs.
            const Listener listener = shared.listener;
            guarded::run("channel listener", [&] { listener(value); });
        }
    }

    std::shared_ptr<Shared> m_shared;
};
