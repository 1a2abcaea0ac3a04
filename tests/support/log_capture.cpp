/*
 * Installs a message handler that appends every formatted message to one shared list, and a
 * category filter that turns debug, info and warning output on. Both earlier hooks are restored on
 * destruction. The state sits at file scope because both hooks are plain function pointers; the
 * mutex guards the list against messages from other threads.
 */
#include "support/log_capture.h"

#include <QMutex>

namespace testsupport {

namespace {

QMutex mutex;
QStringList captured;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void enableEverything(QLoggingCategory *category) {
    // The earlier filter runs first, so its settings apply, and the three levels are then forced
    // on over them.
    if (previousFilter)
        previousFilter(category);
    category->setEnabled(QtDebugMsg, true);
    category->setEnabled(QtInfoMsg, true);
    category->setEnabled(QtWarningMsg, true);
}

void collect(QtMsgType, const QMessageLogContext &, const QString &message) {
    const QMutexLocker lock(&mutex);
    captured.append(message);
}

} // namespace

LogCapture::LogCapture() {
    {
        const QMutexLocker lock(&mutex);
        // The list is cleared when a capture starts, not when it ends, so each capture sees only
        // its own lines.
        captured.clear();
    }
    m_previous = qInstallMessageHandler(collect);
    previousFilter = QLoggingCategory::installFilter(enableEverything);
    m_previousFilter = previousFilter;
}

LogCapture::~LogCapture() {
    // The hooks are restored in the reverse order of installation.
    QLoggingCategory::installFilter(m_previousFilter);
    qInstallMessageHandler(m_previous);
}

QStringList LogCapture::messages() const {
    const QMutexLocker lock(&mutex);
    return captured;
}

bool LogCapture::contains(const QString &text) const {
    const QMutexLocker lock(&mutex);
    for (const QString &line : captured) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace testsupport
