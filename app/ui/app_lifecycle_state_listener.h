#pragma once

// Follows the application's lifecycle (active, inactive, hidden, suspended)
// and reports each new state once; Qt::ApplicationActive is "resumed".

#include <QObject>

#include <optional>

class AppLifecycleStateListener : public QObject {
    Q_OBJECT

public:
    // Listens to the running QGuiApplication.
    explicit AppLifecycleStateListener(QObject *parent = nullptr);

    Qt::ApplicationState state() const noexcept { return m_state; }

Q_SIGNALS:
    void lifecycleChanged(Qt::ApplicationState state);

private:
    void follow(Qt::ApplicationState state);

    Qt::ApplicationState m_state;
};
