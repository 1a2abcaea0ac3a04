#pragma once

// A navigator that only records what it was asked: "push <route>" or
// "reset <route>" (push and remove all), with the arguments of each.

#include "modules/app/navigator.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace testsupport {

class RecordingNavigator : public Navigator {
public:
    QStringList routes;
    QList<QVariant> arguments;

    bool push(const QString &route, const QVariant &routeArguments = {}) override {
        routes.append(QStringLiteral("push ") + route);
        arguments.append(routeArguments);
        return true;
    }
    bool pushAndRemoveAll(const QString &route, const QVariant &routeArguments = {}) override {
        routes.append(QStringLiteral("reset ") + route);
        arguments.append(routeArguments);
        return true;
    }

    // The arguments of the last route, as T.
    template<class T>
    T lastArguments() const {
        return arguments.isEmpty() ? T() : arguments.last().value<T>();
    }
};

} // namespace testsupport
