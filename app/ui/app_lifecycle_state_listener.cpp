/*
 * Keeps the last application state seen, seeded from the running QGuiApplication, and re-emits
 * Qt's state changes as lifecycleChanged only when the state really differs.
 */
#include "app_lifecycle_state_listener.h"

#include <QGuiApplication>

AppLifecycleStateListener::AppLifecycleStateListener(QObject *parent)
    : QObject(parent)
    , m_state(QGuiApplication::applicationState()) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &AppLifecycleStateListener::follow);
}

void AppLifecycleStateListener::follow(Qt::ApplicationState state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT lifecycleChanged(state);
}
