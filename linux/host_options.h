#pragma once

// The host program's own command-line options, taken out of what goes to the
// application. Only one, for the tests: "--screenshot FILE" writes the
// window's picture as PNG once the application has drawn and settled, then
// ends the program.

#include <QString>
#include <QStringList>

struct HostOptions {
    QString screenshotPath;
    QStringList applicationArguments;
    QString problem; // a host option without its value

    static HostOptions parse(const QStringList &arguments);
};
