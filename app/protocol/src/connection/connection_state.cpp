/*
 * Builds successor states and compares them: copyWith starts from a copy and overwrites only the
 * fields whose change is present, and == compares every field.
 */
#include "protocol/src/connection/connection_state.h"

ConnectionState ConnectionState::copyWith(const Changes &changes) const {
    ConnectionState next = *this;
    if (changes.type)
        next.type = *changes.type;
    if (changes.status)
        next.status = *changes.status;
    // A present change holding an empty Nullable clears the error; one holding a value replaces
    // it.
    if (changes.error)
        next.error = changes.error->value();
    // The map is replaced as a whole, never merged.
    if (changes.reports)
        next.reports = *changes.reports;
    if (changes.retryCount)
        next.retryCount = *changes.retryCount;
    if (changes.publicIp)
        next.publicIp = changes.publicIp->value();
    if (changes.localConnectionOptions)
        next.localConnectionOptions = *changes.localConnectionOptions;
    if (changes.cloudConnectionOptions)
        next.cloudConnectionOptions = *changes.cloudConnectionOptions;
    return next;
}

bool operator==(const ConnectionState &a, const ConnectionState &b) {
    // Cheap fields first; the reports compare by pointer.
    return a.status == b.status && a.type == b.type && a.error == b.error &&
           a.reports == b.reports && a.retryCount == b.retryCount &&
           a.localConnectionOptions == b.localConnectionOptions &&
           a.cloudConnectionOptions == b.cloudConnectionOptions && a.publicIp == b.publicIp;
}
