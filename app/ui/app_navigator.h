#pragma once

// The application's navigator: one stack of routes, driven by route name from
// screens and from state holders alike (no screen context needed). It keeps
// the stack itself and asks the root view's StackView to follow each change.

#include "modules/app/navigator.h"
#include "route_table.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppNavigator : public QObject, public Navigator {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The navigator belongs to the application")
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY stackChanged)

public:
    explicit AppNavigator(const RouteTable &routes = RouteTable::standard(),
                          QObject *parent = nullptr);

    // The route names from the bottom of the stack to the top.
    QStringList stack() const;
    int depth() const { return int(m_stack.size()); }
    QString currentRoute() const;

    // Each returns false, prints why and changes nothing when the route is
    // unknown (or, for pops, when there is nothing to pop to).
    Q_INVOKABLE bool push(const QString &route, const QVariant &arguments = {}) override;
    // Replaces the top route.
    Q_INVOKABLE bool replace(const QString &route, const QVariant &arguments = {});
    // Replaces the whole stack by one route.
    Q_INVOKABLE bool pushAndRemoveAll(const QString &route,
                                      const QVariant &arguments = {}) override;
    Q_INVOKABLE bool canPop() const { return m_stack.size() > 1; }
    // Never pops the last route: the window would be left empty.
    Q_INVOKABLE bool pop(const QVariant &result = {});
    // Back from a screen that may be the only route: pops when there is
    // something below, else replaces the screen by `fallback`.
    Q_INVOKABLE bool popOrReplace(const QString &fallback);
    // Pops until `route` is on top.
    Q_INVOKABLE bool popUntil(const QString &route);

    // The arguments the top route was opened with; screens read theirs here
    // when they are created.
    Q_INVOKABLE QVariant arguments() const;

    // The root view calls this once it listens: it is sent the stack as it
    // stands (the first route, usually).
    Q_INVOKABLE void attachView();

Q_SIGNALS:
    void stackChanged();
    // A route left the stack with a result (pop) or without (popUntil).
    void popped(const QString &route, const QVariant &result);

    // For the view.
    void pushRequested(const QUrl &source, const QVariantMap &properties);
    void replaceRequested(const QUrl &source, const QVariantMap &properties);
    void resetRequested(const QUrl &source, const QVariantMap &properties);
    void popRequested(int depth);

private:
    struct Entry {
        QString route;
        QVariant arguments;
    };

    std::optional<RoutePage> pageFor(const char *operation, const QString &route) const;

    const RouteTable &m_routes;
    QList<Entry> m_stack;
    // While attachView builds the pages below the top, the entry being built.
    qsizetype m_building = -1;
};
