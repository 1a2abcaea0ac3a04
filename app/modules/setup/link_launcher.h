#pragma once

// Opens an address in the user's default browser. The application's URL
// launcher implements it; tests hand in their own.

#include <QUrl>

#include <qcoro/qcorotask.h>

class LinkLauncher {
public:
    virtual ~LinkLauncher() = default;

    // True when the system took the address; false (or a throw) when it
    // could not be opened.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;

protected:
    LinkLauncher() = default;
    LinkLauncher(const LinkLauncher &) = default;
    LinkLauncher &operator=(const LinkLauncher &) = default;
};
