#pragma once

// Collects every diagnostic line written while it lives, so that a test can
// check what the code under test printed. Debug lines are switched on for
// the time, whatever the logging rules of the environment say.

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages() const;
    // True when some line contains `text`.
    bool contains(const QString &text) const;

private:
    QtMessageHandler m_previous;
    QLoggingCategory::CategoryFilter m_previousFilter;
};

} // namespace testsupport
