#pragma once

// The host program's own command-line options, taken out of what goes to the
// application. Both are hooks for tests and benchmarks; a normal run has
// neither:
//
//   --screenshot FILE          writes the window's picture as PNG once the
//                              application has drawn and settled, then ends
//                              the program.
//   --exit-after-first-frame   prints a line about every presented frame on
//                              standard output (linux/frame_report.h) until
//                              one is reported after the application's root
//                              view exists, then ends the program. The
//                              cold-start benchmark reads it.
//   --report-stalls MS         prints the same frame lines, and from the first
//                              presented frame on times the event loop for
//                              MS milliseconds: then one line about its
//                              longest stall (linux/frame_report.h), and the
//                              program ends. The cold-start benchmark's
//                              --stalls reads it.

#include <QString>
#include <QStringList>

struct HostOptions {
    QString screenshotPath;
    bool exitAfterFirstFrame = false;
    int reportStallsMs = 0; // 0: not asked for
    QStringList applicationArguments;
    QString problem; // a host option without its value, or two that exclude each other

    static HostOptions parse(const QStringList &arguments);
};
