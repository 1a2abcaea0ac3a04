#pragma once

// Helpers for the tests that use real box files.

#include "persistence/store.h"

#include <QEventLoop>
#include <QFile>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <sys/stat.h>

namespace storetest {

// Runs the event loop until the task completes; returns its result or
// rethrows its error. (QCoro::waitFor never returns from a task that throws.)
template<class T>
T wait(QCoro::Task<T> task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto run = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result = true;
            } else {
                result = co_await task;
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = run();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The message of the error the task completes with, or "" when it succeeds.
template<class T>
QString errorOf(QCoro::Task<T> task) {
    try {
        wait(std::move(task));
        return {};
    } catch (const PrintableError &e) {
        return e.toString();
    }
}

inline QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline int modeOf(const QString &path) {
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace storetest
