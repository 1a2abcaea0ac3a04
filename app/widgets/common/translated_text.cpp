/*
 * Keeps a QML text in step with a translation key and a TranslationService. Setting the key,
 * setting the service or a change of the service's locale each calls refresh, which looks the key
 * up again and emits textChanged only when the text differs. A service given from QML stops
 * componentComplete from taking the application's own service from the AppContext singleton.
 * Otherwise that service is fetched once the component is complete.
 */
#include "translated_text.h"

#include "main/app_context.h"
#include "utils/guarded.h"

#include <QQmlEngine>

TranslatedText::TranslatedText(QObject *parent)
    : QObject(parent) {}

void TranslatedText::setKey(const QString &key) {
    if (key == m_key)
        return;
    m_key = key;
    Q_EMIT keyChanged();
    refresh();
}

QObject *TranslatedText::serviceObject() const {
    return m_service;
}

void TranslatedText::setServiceObject(QObject *service) {
    // Marked even when the object is null or not a TranslationService, so componentComplete never
    // replaces what QML gave.
    m_serviceGiven = true;
    setService(qobject_cast<TranslationService *>(service));
}

void TranslatedText::componentComplete() {
    if (m_serviceGiven)
        return;
    if (QQmlEngine *engine = qmlEngine(this)) {
        // The singleton is looked up by its registered type in the Fenwa 1.0 module; without an
        // engine the text stays the bare key.
        const int contextType = qmlTypeId("Fenwa", 1, 0, "AppContext");
        if (auto *context = engine->singletonInstance<AppContext *>(contextType))
            setService(qobject_cast<TranslationService *>(context->translationService()));
    }
}

void TranslatedText::setService(TranslationService *service) {
    if (service == m_service)
        return;
    // Drops the old service's connections to this object, so its locale changes no longer refresh
    // this text.
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (service)
        connect(service, &TranslationService::localeChanged, this, &TranslatedText::refresh);
    Q_EMIT serviceChanged();
    refresh();
}

void TranslatedText::refresh() {
    QString text = m_key;
    const std::optional<TranslationKey> key = translationKeyFromName(m_key);
    if (!key) {
        text = QStringLiteral("TRANSLATION NOT FOUND: ") + m_key;
    } else if (m_service) {
        guarded::run("TranslatedText", [&] { text = m_service->translate(*key); });
    }
    // Equal text emits nothing, so bindings on text are evaluated again only on a real change.
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}
