#pragma once

// Small task helpers shared by the repositories.

#include <qcoro/qcorotask.h>

namespace repositorytasks {

// A write that has nothing to write: completes at once.
inline QCoro::Task<> nothing() {
    co_return;
}

// The outcome of a write whose result the repository does not hand out.
template<class T>
QCoro::Task<> outcomeOf(QCoro::Task<T> task) {
    co_await std::move(task);
}

} // namespace repositorytasks
