// Waiting inside a benchmark without taking part in what it measures.
#pragma once

#include <QEventLoop>
#include <QTimer>

// Runs the program's event loop for `ms`, or until `loop` is left. Unlike
// QTest::qWait and qWaitFor, which sleep 10 ms between their rounds of
// events, this wakes for every event at once, so that the waiting neither
// holds up the program's queued steps nor bunches its work into 10 ms bursts.
inline void runFor(int ms, QEventLoop *loop = nullptr) {
    QEventLoop own;
    QEventLoop &running = loop ? *loop : own;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &running, &QEventLoop::quit);
    limit.start(ms);
    running.exec();
}
