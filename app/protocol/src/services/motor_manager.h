#pragma once

// Position estimates for motors in motion. The unit only reports a motor's
// position at its start and its stop, so between the two this service moves
// the estimate by one percent per tick, the tick derived from the reported
// travel time, and publishes every step. Each connection owner has its own
// instance, with no more than one running estimate per address.

#include "protocol/src/models/reports/report_values.h"
#include "protocol/src/models/vexo_address.h"
#include "protocol/src/utils/monotonic_clock.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <optional>

class MotorReport;
class QTimer;

struct MotorPositionUpdate {
    VexoAddress address;
    int position = 0;

    friend bool operator==(const MotorPositionUpdate &, const MotorPositionUpdate &) = default;
};

class MotorManager : public QObject {
    Q_OBJECT
public:
    // The tick interval, in ms, of an estimate that moves one percent every
    // `timePerPercent` ms. The estimate itself follows the clock, so tests
    // shorten the interval and drive the clock.
    using TickInterval = std::function<int(int timePerPercent)>;

    explicit MotorManager(MonotonicClock clock = monotonicNowMs, TickInterval tickInterval = {},
                          QObject *parent = nullptr);

    // Ends the estimate running for `address`, if any, and starts a new one
    // when the motor is running towards a target it is not at yet. The
    // estimate counts from `motor.lastUpdated`.
    void attach(const VexoAddress &address, const Motor &motor);
    // The same for a report the central unit sent; estimated copies are ignored.
    void attach(const MotorReport &report);

    bool isEstimating(const VexoAddress &address) const { return m_ticks.contains(address); }
    // The newest update published, for any address.
    const std::optional<MotorPositionUpdate> &latest() const noexcept { return m_latest; }

    // Calls `onPosition` with every estimated position for `address` until
    // `context` is destroyed or the connection is disconnected; at once with
    // the newest update when that is for `address`. What `onPosition` throws
    // is caught and printed.
    QMetaObject::Connection listen(const VexoAddress &address, const QObject *context,
                                   std::function<void(int position)> onPosition);

Q_SIGNALS:
    void positionUpdated(const VexoAddress &address, int position);

private:
    void stop(const VexoAddress &address);
    void tick(const VexoAddress &address, const Motor &motor, int timePerPercent);

    MonotonicClock m_clock;
    TickInterval m_tickInterval;
    QHash<VexoAddress, QTimer *> m_ticks;
    std::optional<MotorPositionUpdate> m_latest;
};
