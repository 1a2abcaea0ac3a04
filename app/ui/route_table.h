#pragma once

// The application's routes: each route name and the screen it shows. A
// screen is a QML component of the Fenwa module, found by its type name; a
// route whose screen is not part of the module yet shows a bare page with the
// route's name.

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

struct Route {
    QString name;
    QString screen; // the screen's QML type name
};

// What the navigator shows for a route.
struct RoutePage {
    QUrl source;
    QVariantMap properties;
};

class RouteTable {
public:
    // The application's 17 routes.
    static const RouteTable &standard();

    // `screens` maps QML type names to their files, as the module's qmldir
    // lists them.
    RouteTable(QList<Route> routes, QHash<QString, QUrl> screens);

    const QList<Route> &routes() const noexcept { return m_routes; }
    bool contains(const QString &name) const;

    // The page of that route; nullopt for a name that is no route.
    std::optional<RoutePage> page(const QString &name) const;

    // The bare page shown for routes without a screen of their own.
    static QUrl placeholderSource();

private:
    QList<Route> m_routes;
    QHash<QString, QUrl> m_screens;
};

namespace routetable {
// The QML types of the module's qmldir text, by name, as files of `base`.
QHash<QString, QUrl> parseQmldir(const QByteArray &qmldir, const QUrl &base);
} // namespace routetable
