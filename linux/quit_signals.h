#pragma once

// Ends the program's event loop when the session asks it to end (SIGTERM at
// logout or from a service manager, SIGINT from a terminal, SIGHUP when the
// terminal goes away), so that it closes as when its window is closed and
// the application shuts down in order, instead of dying where it stands.

#include <QObject>

#include <memory>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // Installs the handlers; false (with the reason on stderr) when the
    // system refused. Only one instance may be installed at a time.
    bool install();

private:
    void received();

    int m_fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_installed = false;
};
