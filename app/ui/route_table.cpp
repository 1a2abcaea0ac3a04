/*
 * Maps route names to the QML pages a navigator shows. A fixed list pairs each route name with a
 * screen type name. The module's qmldir resource, parsed once, says which type names have a .qml
 * file. page resolves a name through both: a listed screen gives its file, a screen without a file
 * gives the placeholder page with the route name as a property, and an unknown name gives nullopt.
 */
#include "route_table.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace {

// Where the Fenwa QML module lives in the application's resources.
const QUrl &moduleBase() {
    // A function-local static, so the URL is built on first use rather than at static
    // initialisation.
    static const QUrl base(QStringLiteral("qrc:/qt/qml/Fenwa/"));
    return base;
}

// routes() keeps this order. For a duplicated name, page takes the first entry.
QList<Route> standardRoutes() {
    return {
        {QStringLiteral("/main"), QStringLiteral("Main")},
        {QStringLiteral("/welcome"), QStringLiteral("WelcomeScreen")},
        {QStringLiteral("/setupLocalCloudPicker"), QStringLiteral("SetupLocalCloudPickerScreen")},
        {QStringLiteral("/setupLocalSignIn"), QStringLiteral("SetupLocalSignInScreen")},
        {QStringLiteral("/setupConfigurationPicker"),
         QStringLiteral("SetupConfigurationPickerScreen")},
        {QStringLiteral("/setupCloudSignIn"), QStringLiteral("SetupCloudSignInScreen")},
        {QStringLiteral("/setupCloudInstallationPicker"),
         QStringLiteral("SetupCloudInstallationPickerScreen")},
        {QStringLiteral("/setupComplete"), QStringLiteral("SetupCompleteScreen")},
        {QStringLiteral("/settings"), QStringLiteral("SettingsScreen")},
        {QStringLiteral("/about"), QStringLiteral("AboutScreen")},
        {QStringLiteral("/locations"), QStringLiteral("LocationsScreen")},
        {QStringLiteral("/editLocation"), QStringLiteral("EditLocationScreen")},
        {QStringLiteral("/setLanguage"), QStringLiteral("SettingsLanguageScreen")},
        {QStringLiteral("/setTheme"), QStringLiteral("SettingsThemeScreen")},
        {QStringLiteral("/cameraFullscreen"), QStringLiteral("CameraFullScreen")},
        {QStringLiteral("/cardSettings"), QStringLiteral("CardSettingsScreen")},
        {QStringLiteral("/iconSelection"), QStringLiteral("IconSelectionScreen")},
    };
}

} // namespace

const RouteTable &RouteTable::standard() {
    // Built once, on the first call. If the qmldir cannot be opened, the text is empty, no screens
    // are found and every route shows the placeholder.
    static const RouteTable table = [] {
        QFile qmldir(QStringLiteral(":/qt/qml/Fenwa/qmldir"));
        const QByteArray text = qmldir.open(QIODevice::ReadOnly) ? qmldir.readAll() : QByteArray();
        return RouteTable(standardRoutes(), routetable::parseQmldir(text, moduleBase()));
    }();
    return table;
}

RouteTable::RouteTable(QList<Route> routes, QHash<QString, QUrl> screens)
    : m_routes(std::move(routes))
    , m_screens(std::move(screens)) {}

bool RouteTable::contains(const QString &name) const {
    return std::any_of(m_routes.cbegin(), m_routes.cend(),
                       [&name](const Route &route) { return route.name == name; });
}

std::optional<RoutePage> RouteTable::page(const QString &name) const {
    // A linear scan in list order; the first route with the name decides.
    for (const Route &route : m_routes) {
        if (route.name != name)
            continue;
        // Screens are keyed by QML type name, such as "Main" for "/main".
        const auto screen = m_screens.constFind(route.screen);
        if (screen != m_screens.cend())
            return RoutePage{*screen, {}};
        // routeName lets the placeholder show which route it stands for.
        return RoutePage{placeholderSource(), {{QStringLiteral("routeName"), route.name}}};
    }
    return std::nullopt;
}

QUrl RouteTable::placeholderSource() {
    // Resolved relative to the module base, so the file sits under the same module path as the
    // screens.
    return moduleBase().resolved(QUrl(QStringLiteral("main/qml/RoutePlaceholderPage.qml")));
}

namespace routetable {

QHash<QString, QUrl> parseQmldir(const QByteArray &qmldir, const QUrl &base) {
    // A type line is "<Name> <version> <file>.qml"; the other commands
    // (module, typeinfo, prefer, import, depends, singleton ...) start with a
    // lower-case word.
    QHash<QString, QUrl> types;
    for (const QByteArray &rawLine : qmldir.split('\n')) {
        // simplified() trims the line and collapses whitespace, including a trailing "\r". So
        // "Main 1.0 main/qml/Main.qml" splits into exactly three words.
        const QList<QByteArray> words = rawLine.simplified().split(' ');
        if (words.size() != 3 || words[0].isEmpty() || !QChar::isUpper(words[0].at(0)) ||
            !words[2].endsWith(".qml"))
            continue;
        // A name listed twice keeps its last file, since insert replaces the earlier entry.
        types.insert(QString::fromUtf8(words[0]), base.resolved(QUrl(QString::fromUtf8(words[2]))));
    }
    return types;
}

} // namespace routetable
