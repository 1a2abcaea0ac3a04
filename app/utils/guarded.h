#pragma once

// The guarded zone: every handler, slot and timer callback runs inside one of
// these wrappers. Whatever it throws is caught and printed as one diagnostic
// line; nothing ever leaves into Qt's event loop.

#include "utils/log_categories.h"

#include <QDebug>

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace guarded {

inline void report(const char *where, const std::exception_ptr &error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qCWarning(lcGuarded).noquote() << "Uncaught error in" << where << ":" << e.what();
    } catch (...) {
        qCWarning(lcGuarded).noquote() << "Uncaught error in" << where;
    }
}

// Runs a synchronous callback; returns false when it threw.
template<class F>
bool run(const char *where, F &&callback) noexcept {
    try {
        std::forward<F>(callback)();
        return true;
    } catch (...) {
        report(where, std::current_exception());
        return false;
    }
}

namespace detail {
inline QCoro::Task<> watch(const char *where, QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        report(where, std::current_exception());
    }
}
} // namespace detail

// Starts a coroutine without waiting for it. It keeps running after this
// returns; whatever it throws, now or after a later await, is caught and printed.
inline void start(const char *where, QCoro::Task<> task) noexcept {
    try {
        detail::watch(where, std::move(task));
    } catch (...) {
        report(where, std::current_exception());
    }
}

// Wraps a callable for connecting to a signal or a timer.
template<class F>
auto slot(const char *where, F callback) {
    return [where, callback = std::move(callback)](auto &&...args) mutable noexcept {
        run(where, [&] { callback(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace guarded
