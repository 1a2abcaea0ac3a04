#pragma once

// Runs pure byte work (decoding, parsing) on a thread of the global pool, so
// that the event loop of the awaiting coroutine keeps turning meanwhile. The
// coroutine resumes on its own thread with the result, or with the exception
// the work threw, as it was thrown.
//
// The work must touch nothing that another thread uses: it gets copies (an
// implicitly shared QByteArray is fine) and hands back a value.

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

template<typename Work, typename Result = std::invoke_result_t<Work &>>
QCoro::Task<Result> offThread(Work work) {
    static_assert(!std::is_void_v<Result>, "the work hands back its result");
    // Shared: the pool takes copyable jobs only.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        try {
            promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}
