#pragma once

// Runs a coroutine to its end from a test, spinning the event loop meanwhile.
// Unlike QCoro::waitFor, a failure comes back out as the exception it was,
// and a task that never ends stops the test program with a clear message
// instead of hanging until CTest's time-out.

#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace testsupport {

template<typename T>
T waitForTask(QCoro::Task<T> task, int timeoutMs = 60000) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    QCoro::Task<> running = runner();
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done)
        qFatal("a task did not finish within %d ms", timeoutMs);
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The exception of type Error that the task ended with; none when it
// succeeded. Exceptions of other types pass through.
template<typename Error, typename T>
std::optional<Error> failureOf(QCoro::Task<T> task, int timeoutMs = 60000) {
    try {
        waitForTask(std::move(task), timeoutMs);
    } catch (const Error &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace testsupport
