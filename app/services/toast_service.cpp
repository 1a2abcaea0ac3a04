/*
 * Emits the toast signals through queued calls on this object and schedules each posted message's
 * withdrawal with a single-shot timer.
 */
#include "services/toast_service.h"

#include "utils/guarded.h"

#include <QMetaObject>
#include <QTimer>

ToastService::ToastService(QObject *parent)
    : ToastService(kToastDuration, parent) {}

ToastService::ToastService(std::chrono::milliseconds toastDuration, QObject *parent)
    : QObject(parent)
    , m_toastDuration(toastDuration) {}

void ToastService::add(const ToastMessage &message) {
    // The message is captured by value for both the queued emission and the timer. Both use this
    // object as their context, so neither runs after the service is destroyed.
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT toastMessage(message); }, Qt::QueuedConnection);
    // Precise: a coarse timer of seconds may end up to 5 % early.
    QTimer::singleShot(m_toastDuration, Qt::PreciseTimer, this,
                       guarded::slot("ToastService timer", [this, message] { remove(message); }));
}

void ToastService::remove(const ToastMessage &message) {
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT removeToastMessage(message); }, Qt::QueuedConnection);
}

void ToastService::removeAll() {
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT removeAllToastMessages(true); }, Qt::QueuedConnection);
}
