#pragma once

#include <QString>

// Whether the application may hand `url` to the system to open: http and
// https addresses with a host, and mailto addresses, written only with the
// characters an encoded URL consists of, so that nothing else can reach the
// program that opens it.
bool isLaunchableUrl(const QString &url);

// Hands a launchable `url` to the desktop (the user's browser or mail
// program); true when the desktop took it. Anything else is refused here.
bool openLaunchableUrl(const QString &url);
