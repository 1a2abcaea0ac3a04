#pragma once

// Arranges a Qt top-level window for the application: its size, its states
// (full screen, maximised, minimised), whether the user may resize it, and
// showing and focusing it. Sizes are logical pixels, which is what Qt's
// window geometry is in already.

#include <QJsonValue>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWindow>

#include <functional>
#include <optional>

class WindowArranger {
public:
    // How a call ended: a result, or an error code and message.
    struct Outcome {
        std::optional<QJsonValue> result;
        const char *errorCode = nullptr;
        QString errorMessage;
        bool known = true;
    };

    // `window` is looked up at each call: the host may not have it yet.
    explicit WindowArranger(std::function<QWindow *()> window);

    Outcome call(const QString &method, const QJsonValue &arguments);

private:
    Outcome setSize(QWindow &window, const QJsonValue &arguments);
    void setResizable(QWindow &window, bool resizable);

    std::function<QWindow *()> m_window;
    bool m_resizable = true;
};
