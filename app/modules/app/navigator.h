#pragma once

// What a state holder needs of the application's navigator: moving between
// routes by name, without a screen at hand. The application's navigator
// implements it; tests hand in a recording one.

#include <QString>
#include <QVariant>

class Navigator {
public:
    virtual ~Navigator() = default;

    // Each returns false and changes nothing when the route is unknown.
    virtual bool push(const QString &route, const QVariant &arguments = {}) = 0;
    // Replaces the whole stack by one route.
    virtual bool pushAndRemoveAll(const QString &route, const QVariant &arguments = {}) = 0;

protected:
    Navigator() = default;
    Navigator(const Navigator &) = default;
    Navigator &operator=(const Navigator &) = default;
};
