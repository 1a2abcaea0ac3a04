/*
 * Sorts the arguments in one pass into the host's options and the application's arguments, which
 * keep their order. An option without its value records a problem and the loop goes on, so later
 * arguments are still read. After the loop, options that exclude each other replace any problem
 * found earlier.
 */
#include "host_options.h"

HostOptions HostOptions::parse(const QStringList &arguments) {
    HostOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--screenshot")) {
            if (i + 1 >= arguments.size()) {
                options.problem = QStringLiteral("--screenshot needs a file name");
                // The next argument is not consumed, so a trailing "--screenshot" leaves only the
                // problem.
                continue;
            }
            options.screenshotPath = arguments.at(++i);
        } else if (argument.startsWith(QLatin1String("--screenshot="))) {
            // "--screenshot=" with nothing after it gives an empty path, which later reads as no
            // screenshot asked for.
            options.screenshotPath = argument.mid(int(qstrlen("--screenshot=")));
        } else if (argument == QLatin1String("--exit-after-first-frame")) {
            options.exitAfterFirstFrame = true;
        } else if (argument == QLatin1String("--report-stalls")) {
            bool ok = false;
            // The value must be a positive integer: "--report-stalls 0" or "--report-stalls
            // --screenshot a.png" sets the problem, and in the second case the following argument
            // is still read as its own option.
            const int ms = i + 1 < arguments.size() ? arguments.at(i + 1).toInt(&ok) : 0;
            if (!ok || ms <= 0) {
                options.problem = QStringLiteral("--report-stalls needs a number of milliseconds");
                continue;
            }
            ++i;
            options.reportStallsMs = ms;
        } else {
            options.applicationArguments.append(argument);
        }
    }
    // Each would end the program at its own moment.
    if (options.exitAfterFirstFrame && !options.screenshotPath.isEmpty())
        options.problem =
            QStringLiteral("--screenshot and --exit-after-first-frame exclude each other");
    else if (options.reportStallsMs > 0 &&
             (options.exitAfterFirstFrame || !options.screenshotPath.isEmpty()))
        options.problem =
            QStringLiteral("--report-stalls excludes --screenshot and --exit-after-first-frame");
    return options;
}
