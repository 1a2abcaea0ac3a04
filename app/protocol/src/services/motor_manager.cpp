/*
 * Runs one timer per moving motor, keyed by address. attach replaces any running timer; each
 * timeout recomputes the position from the clock and the motor copy captured at attach, stores it
 * as the latest update and emits positionUpdated, which listen filters per address. A timer stops
 * at the next attach for its address or when the estimate leaves 0 to 100.
 */
#include "protocol/src/services/motor_manager.h"

#include "protocol/src/models/reports/reports.h"
#include "utils/guarded.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

MotorManager::MotorManager(MonotonicClock clock, TickInterval tickInterval, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : MonotonicClock(monotonicNowMs))
    , m_tickInterval(std::move(tickInterval)) {}

void MotorManager::attach(const VexoAddress &address, const Motor &motor) {
    stop(address);
    // Truncated to whole ms, so a motor under 1 ms per percent gets no estimate, like a stopped
    // one.
    const int timePerPercent = int(motor.timePerPercent());
    if (motor.state != MotorState::RUNNING || timePerPercent == 0)
        return;
    auto *timer = new QTimer(this);
    // One tick per percent: a coarse timer would let the bar stutter.
    timer->setTimerType(Qt::PreciseTimer);
    // A custom interval is held to at least 1 ms; without one, one tick per percent.
    timer->setInterval(m_tickInterval ? std::max(1, m_tickInterval(timePerPercent))
                                      : timePerPercent);
    connect(timer, &QTimer::timeout, this, [this, address, motor, timePerPercent] {
        guarded::run("motor position estimate", [&] { tick(address, motor, timePerPercent); });
    });
    m_ticks.insert(address, timer);
    timer->start();
}

void MotorManager::attach(const MotorReport &report) {
    // Reports that copyWith made from an estimate are skipped, so they do not restart the timing.
    if (!report.estimated())
        attach(report.address(), report.motor());
}

QMetaObject::Connection MotorManager::listen(const VexoAddress &address, const QObject *context,
                                             std::function<void(int position)> onPosition) {
    // Replays the newest position first, so a view attached mid-motion shows it without waiting
    // for the next tick.
    if (m_latest && m_latest->address == address) {
        const int position = m_latest->position;
        guarded::run("motor position listener", [&] { onPosition(position); });
    }
    return connect(
        this, &MotorManager::positionUpdated, context,
        [address, onPosition = std::move(onPosition)](const VexoAddress &updated, int position) {
            if (updated == address)
                guarded::run("motor position listener", [&] { onPosition(position); });
        });
}

void MotorManager::stop(const VexoAddress &address) {
    if (QTimer *timer = m_ticks.take(address)) {
        timer->stop();
        // Later: the timer may be the one whose tick is running right now.
        timer->deleteLater();
    }
}

void MotorManager::tick(const VexoAddress &address, const Motor &motor, int timePerPercent) {
    const qint64 elapsed = m_clock() - motor.lastUpdated;
    const int position = motor.position.value_or(0);
    const int target = motor.target.value_or(0);
    // Example: position 20, target 80, 300 ms per percent, 1500 ms elapsed: 20 + 5 = 25. Reaching
    // the target does not stop the timer.
    const double travelled = double(elapsed) / timePerPercent;
    const double estimate = position < target ? position + travelled : position - travelled;
    // std::round: halves away from zero.
    const double rounded = std::round(estimate);
    if (rounded < 0 || rounded > 100) {
        stop(address);
        return;
    }
    const int published = int(rounded);
    m_latest = MotorPositionUpdate{address, published};
    Q_EMIT positionUpdated(address, published);
}
