#include "host_options.h"

HostOptions HostOptions::parse(const QStringList &arguments) {
    HostOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--screenshot")) {
            if (i + 1 >= arguments.size()) {
                options.problem = QStringLiteral("--screenshot needs a file name");
                continue;
            }
            options.screenshotPath = arguments.at(++i);
        } else if (argument.startsWith(QLatin1String("--screenshot="))) {
            options.screenshotPath = argument.mid(int(qstrlen("--screenshot=")));
        } else if (argument == QLatin1String("--exit-after-first-frame")) {
            options.exitAfterFirstFrame = true;
        } else {
            options.applicationArguments.append(argument);
        }
    }
    // Both would end the program, each at its own moment.
    if (options.exitAfterFirstFrame && !options.screenshotPath.isEmpty())
        options.problem =
            QStringLiteral("--screenshot and --exit-after-first-frame exclude each other");
    return options;
}
