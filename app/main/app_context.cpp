/*
 * Keeps a registry from QML engine to prepared context, so that the singleton lookup returns the
 * composition's context, and makes later palette changes announce themselves first.
 */
#include "main/app_context.h"

#include <QHash>
#include <QJSEngine>
#include <QQmlEngine>

namespace {
QHash<QQmlEngine *, QPointer<AppContext>> &boundContexts() {
    static QHash<QQmlEngine *, QPointer<AppContext>> contexts;
    return contexts;
}
} // namespace

AppContext::AppContext(QObject *parent)
    : QObject(parent) {}

AppContext *AppContext::create(QQmlEngine *engine, QJSEngine *) {
    if (AppContext *bound = boundContexts().value(engine)) {
        // The bound context stays owned by C++, so the engine never deletes it.
        QJSEngine::setObjectOwnership(bound, QJSEngine::CppOwnership);
        return bound;
    }
    return new AppContext(nullptr); // the engine owns it
}

void AppContext::bind(QQmlEngine *engine, AppContext *context) {
    boundContexts().insert(engine, context);
    // The entry is removed with its engine, so a new engine at the same address starts unbound.
    QObject::connect(engine, &QObject::destroyed, [engine] { boundContexts().remove(engine); });
}

void AppContext::setPalette(const QVariant &palette) {
    if (palette == m_palette)
        return;
    // The first palette skips the announcement, since there is no old look to fade.
    if (m_palette.isValid())
        Q_EMIT paletteAboutToChange();
    m_palette = palette;
    Q_EMIT paletteChanged();
}
