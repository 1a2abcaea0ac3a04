/*
 * Serves only context-free lookups, turning the id into a TranslationKey and asking the service.
 * The constructor installs the translator on the application.
 */
#include "table_translator.h"

#include "utils/guarded.h"

#include <QCoreApplication>

TableTranslator::TableTranslator(const TranslationService &service, QObject *parent)
    : QTranslator(parent)
    , m_service(service) {
    // QTranslator takes itself off the application when it goes.
    QCoreApplication::installTranslator(this);
}

QString TableTranslator::text(QStringView keyName) const {
    const std::optional<TranslationKey> key = translationKeyFromName(keyName);
    if (!key)
        return QStringLiteral("TRANSLATION NOT FOUND: ") + keyName.toString();
    // Starts as the key name, so the name is shown if the guarded translate call throws.
    QString text = keyName.toString();
    guarded::run("TableTranslator", [&] { text = m_service.translate(*key); });
    return text;
}

QString TableTranslator::translate(const char *context, const char *sourceText,
                                   const char *disambiguation, int n) const {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    // qsTrId() asks without a context.
    if ((context != nullptr && *context != '\0') || sourceText == nullptr)
        return QString();
    return text(QString::fromUtf8(sourceText));
}
