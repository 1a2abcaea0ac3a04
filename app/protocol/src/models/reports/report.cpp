/*
 * Copies reports with a new status and compares them.
 */
#include "protocol/src/models/reports/report.h"

std::shared_ptr<const Report> Report::withStatus(int status) const {
    std::shared_ptr<Report> copy = clone();
    copy->m_status = status;
    return copy;
}

bool operator==(const Report &a, const Report &b) {
    // Kind is compared first, so sameBody only ever sees a report of its own kind.
    return a.m_kind == b.m_kind && a.m_status == b.m_status && a.m_address == b.m_address &&
           a.sameBody(b);
}
