/*
 * One MotorManager is shared by all cards: start attaches a report's motor and records which owner
 * takes ticks for its address, each tick rebuilds that report with the estimated position and
 * hands it to the owner's apply, and release drops an owner's entries. Only one estimate per
 * address is kept, so a later start replaces the earlier owner.
 */
#include "modules/function/function_motor_estimates.h"

#include "protocol/src/models/reports/reports.h"
#include "utils/guarded.h"

FunctionMotorEstimates::FunctionMotorEstimates(MonotonicClock clock,
                                               MotorManager::TickInterval tickInterval,
                                               QObject *parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : MonotonicClock(monotonicNowMs))
    , m_ticks(m_clock, std::move(tickInterval)) {
    connect(
        &m_ticks, &MotorManager::positionUpdated, this,
        guarded::slot("motor estimate of a card", [this](const VexoAddress &address, int position) {
            onPosition(address, position);
        }));
}

void FunctionMotorEstimates::start(const std::shared_ptr<const MotorReport> &report,
                                   const QObject *owner, Apply apply) {
    const VexoAddress address = report->address();
    m_estimates.remove(address);
    m_ticks.attach(address, report->motor());
    // If the manager does not estimate the attached motor, no entry is kept and ticks for that
    // address are ignored.
    if (m_ticks.isEstimating(address))
        m_estimates.insert(address, Estimate{owner, report, std::move(apply)});
}

void FunctionMotorEstimates::release(const QObject *owner) {
    for (auto it = m_estimates.begin(); it != m_estimates.end();) {
        // Entries with a null owner are swept along with the releasing owner's.
        if (it->owner == owner || !it->owner) {
            // A standing motor ends the tick and starts none.
            m_ticks.attach(it.key(), Motor{});
            it = m_estimates.erase(it);
        } else {
            ++it;
        }
    }
}

bool FunctionMotorEstimates::isEstimating(const VexoAddress &address) const {
    return m_estimates.contains(address) && m_ticks.isEstimating(address);
}

void FunctionMotorEstimates::onPosition(const VexoAddress &address, int position) {
    const auto found = m_estimates.constFind(address);
    if (found == m_estimates.cend() || !found->owner)
        return;
    // Copies: `apply` may start another estimate and change the table.
    const Estimate estimate = *found;
    const Motor moved = estimate.report->motor().copyWith(position, m_clock());
    estimate.apply(estimate.report->copyWith(moved));
}
