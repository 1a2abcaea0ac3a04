/*
 * Builds the route strings that the setup flows pass to the navigator, with one function for each
 * destination screen, each returning a new QString.
 */
#pragma once

// The routes the setup flows move to.

#include <QString>

namespace setuproutes {

inline QString main() {
    return QStringLiteral("/main");
}
inline QString localCloudPicker() {
    return QStringLiteral("/setupLocalCloudPicker");
}
inline QString configurationPicker() {
    return QStringLiteral("/setupConfigurationPicker");
}
inline QString cloudInstallationPicker() {
    return QStringLiteral("/setupCloudInstallationPicker");
}
inline QString complete() {
    return QStringLiteral("/setupComplete");
}

} // namespace setuproutes
