#pragma once

// A decoupled notice board: code anywhere can post a short-lived message or
// withdraw it, and whichever screen listens at the time displays it. Posting,
// withdrawing one and withdrawing all are three signals, each queued to a
// later event-loop turn. What is on screen is tracked by the listener only.

#include "models/toast_message.h"

#include <QObject>

#include <chrono>

class ToastService : public QObject {
    Q_OBJECT

public:
    // How long a message stays up unless it is taken down earlier.
    static constexpr std::chrono::milliseconds kToastDuration{7000};

    explicit ToastService(QObject *parent = nullptr);
    // A test runs the timers faster.
    explicit ToastService(std::chrono::milliseconds toastDuration, QObject *parent = nullptr);

    std::chrono::milliseconds toastDuration() const noexcept { return m_toastDuration; }

    // Publishes the message and, after the toast duration, its removal. The
    // timer is never cancelled: a message taken down earlier is published
    // for removal again, which listeners ignore.
    void add(const ToastMessage &message);
    void remove(const ToastMessage &message);
    void removeAll();

Q_SIGNALS:
    void toastMessage(const ToastMessage &message);
    void removeToastMessage(const ToastMessage &message);
    // Always true.
    void removeAllToastMessages(bool removeAll);

private:
    std::chrono::milliseconds m_toastDuration;
};
