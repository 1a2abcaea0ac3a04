#pragma once

// The position estimates of moving motors as the function cards run them:
// one table shared by every FunctionBloc, at most one estimate per address.
// The card that starts an estimate for an address takes it over from any
// other card, and only that card receives its estimated reports. The ticks
// follow the same rule as the connection's own estimator.

#include "protocol/src/models/vexo_address.h"
#include "protocol/src/services/motor_manager.h"
#include "protocol/src/utils/monotonic_clock.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class MotorReport;

class FunctionMotorEstimates : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(std::shared_ptr<const MotorReport> estimated)>;

    // `clock` is the clock of Motor::lastUpdated; `tickInterval` lets tests tick faster.
    explicit FunctionMotorEstimates(MonotonicClock clock = monotonicNowMs,
                                    MotorManager::TickInterval tickInterval = {},
                                    QObject *parent = nullptr);

    // Ends the estimate for the report's address, whoever runs it, and starts
    // one for `owner` when the motor is running towards a target it is not at.
    // Each tick hands `apply` a copy of `report` at the estimated position,
    // marked as estimated, for as long as `owner` lives.
    void start(const std::shared_ptr<const MotorReport> &report, const QObject *owner, Apply apply);
    // Ends every estimate `owner` runs.
    void release(const QObject *owner);

    bool isEstimating(const VexoAddress &address) const;

private:
    struct Estimate {
        QPointer<const QObject> owner;
        std::shared_ptr<const MotorReport> report;
        Apply apply;
    };

    void onPosition(const VexoAddress &address, int position);

    MonotonicClock m_clock;
    MotorManager m_ticks;
    QHash<VexoAddress, Estimate> m_estimates;
};
