/*
 * Keeps the route stack as name-and-arguments entries and turns each change into a request signal
 * for the root view's StackView, sent after stackChanged. Each route is resolved to a page through
 * the RouteTable; an unknown one is logged and leaves the stack as it was. attachView replays the
 * stack to a view that starts listening late, and arguments() answers for the entry being built
 * while it does.
 */
#include "app_navigator.h"

#include "utils/log_categories.h"

#include <QDebug>

AppNavigator::AppNavigator(const RouteTable &routes, QObject *parent)
    : QObject(parent)
    , m_routes(routes) {}

QStringList AppNavigator::stack() const {
    QStringList names;
    for (const Entry &entry : m_stack)
        names.append(entry.route);
    return names;
}

QString AppNavigator::currentRoute() const {
    return m_stack.isEmpty() ? QString() : m_stack.constLast().route;
}

// Shared lookup for push, replace and reset; the operation name only labels the warning.
std::optional<RoutePage> AppNavigator::pageFor(const char *operation, const QString &route) const {
    auto page = m_routes.page(route);
    if (!page)
        qCWarning(lcUi).noquote() << "Navigator:" << operation << "to an unknown route:" << route;
    return page;
}

bool AppNavigator::push(const QString &route, const QVariant &arguments) {
    const auto page = pageFor("push", route);
    if (!page)
        return false;
    m_stack.append({route, arguments});
    Q_EMIT stackChanged();
    Q_EMIT pushRequested(page->source, page->properties);
    return true;
}

bool AppNavigator::replace(const QString &route, const QVariant &arguments) {
    const auto page = pageFor("replace", route);
    if (!page)
        return false;
    // With an empty stack there is no top to replace, so the view gets a pushRequested instead of
    // a replaceRequested.
    if (m_stack.isEmpty())
        return push(route, arguments);
    m_stack.last() = {route, arguments};
    Q_EMIT stackChanged();
    Q_EMIT replaceRequested(page->source, page->properties);
    return true;
}

bool AppNavigator::pushAndRemoveAll(const QString &route, const QVariant &arguments) {
    const auto page = pageFor("reset", route);
    if (!page)
        return false;
    m_stack = {{route, arguments}};
    Q_EMIT stackChanged();
    Q_EMIT resetRequested(page->source, page->properties);
    return true;
}

bool AppNavigator::pop(const QVariant &result) {
    if (!canPop()) {
        qCWarning(lcUi) << "Navigator: nothing to pop below" << currentRoute();
        return false;
    }
    const Entry top = m_stack.takeLast();
    Q_EMIT stackChanged();
    // popRequested carries the depth after the pop: three entries become two and the view is asked
    // for depth 2. popped then names the route that left.
    Q_EMIT popRequested(depth());
    Q_EMIT popped(top.route, result);
    return true;
}

bool AppNavigator::popOrReplace(const QString &fallback) {
    return canPop() ? pop() : replace(fallback);
}

bool AppNavigator::popUntil(const QString &route) {
    qsizetype index = m_stack.size() - 1;
    while (index >= 0 && m_stack.at(index).route != route)
        --index;
    if (index < 0) {
        qCWarning(lcUi).noquote() << "Navigator: popUntil" << route << "which is not on the stack";
        return false;
    }
    // The route is already on top: the call succeeds, but nothing changes and no signal is sent.
    if (index == m_stack.size() - 1)
        return true;
    const QList<Entry> removed = m_stack.mid(index + 1);
    m_stack.resize(index + 1);
    Q_EMIT stackChanged();
    Q_EMIT popRequested(depth());
    // popped is sent for each removed route from the topmost downward, without a result.
    for (auto entry = removed.crbegin(); entry != removed.crend(); ++entry)
        Q_EMIT popped(entry->route, {});
    return true;
}

QVariant AppNavigator::arguments() const {
    if (m_building >= 0)
        return m_stack.at(m_building).arguments;
    return m_stack.isEmpty() ? QVariant() : m_stack.constLast().arguments;
}

void AppNavigator::attachView() {
    for (qsizetype i = 0; i < m_stack.size(); ++i) {
        const auto page = m_routes.page(m_stack.at(i).route);
        // Set before emitting so that a page created while the signal is handled reads its own
        // entry's arguments, not the top's; reset to -1 after the loop.
        m_building = i;
        if (i == 0)
            Q_EMIT resetRequested(page->source, page->properties);
        else
            Q_EMIT pushRequested(page->source, page->properties);
    }
    m_building = -1;
}
