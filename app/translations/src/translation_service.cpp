/*
 * Serves user-interface texts from one table per locale, choosing the table by the current locale.
 * setLocale changes that locale and announces the change through localeChanged. translate looks a
 * key up in the current table, then in the English table, and last answers with a marker text. It
 * throws only when the text it finds in the current locale is blank. text serves the protocol
 * library's report words by first mapping each ReportText to its TranslationKey.
 */
#include "translations/src/translation_service.h"

#include "utils/log_categories.h"

#include <QDebug>

namespace {

// The QString shares the table's memory, so a table must outlive every string made from it. The
// shipped tables are namespace-scope constexpr arrays.
QString fromTable(std::u16string_view text) {
    // The tables are static data: wrap them instead of copying.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text.data()),
                                qsizetype(text.size()));
}

// An empty text also counts as blank, because the loop never runs.
bool isBlank(std::u16string_view text) {
    for (const char16_t c : text) {
        if (!QChar::isSpace(c))
            return false;
    }
    return true;
}

TranslationKey translationKeyFor(ReportText key) {
    switch (key) {
    case ReportText::functionOn:
        return TranslationKey::functionOn;
    case ReportText::functionOff:
        return TranslationKey::functionOff;
    case ReportText::motorPositionUp:
        return TranslationKey::motorPositionUp;
    case ReportText::motorPositionDown:
        return TranslationKey::motorPositionDown;
    case ReportText::sensorHeatUpToTargetTemp:
        return TranslationKey::sensorHeatUpToTargetTemp;
    case ReportText::sensorCoolDownToTargetTemp:
        return TranslationKey::sensorCoolDownToTargetTemp;
    case ReportText::sensorVentilate:
        return TranslationKey::sensorVentilate;
    case ReportText::sensorDrying:
        return TranslationKey::sensorDrying;
    }
    Q_UNREACHABLE();
    return TranslationKey::functionOn;
}

} // namespace

TranslationService::TranslationService(QObject *parent)
    : TranslationService(shippedTranslationTables(), parent) {}

TranslationService::TranslationService(const TranslationTables &tables, QObject *parent)
    : QObject(parent)
    , m_tables(tables) {}

void TranslationService::init(TranslationLocale locale) {
    setLocale(locale);
}

// Setting the same locale again emits nothing. Because init only forwards here, init(en_US), which
// is the starting value, emits no signal.
void TranslationService::setLocale(TranslationLocale locale) {
    if (locale == m_locale)
        return;
    m_locale = locale;
    Q_EMIT localeChanged(locale);
}

QString TranslationService::translate(TranslationKey key) const {
    // For Default, whose shipped table is empty, every key takes the logged English path.
    const TranslationTable current = m_tables[translationLocaleIndex(m_locale)];
    if (const TranslationEntry *entry = findTranslation(current, key)) {
        if (isBlank(entry->text))
            throw TranslationEmptyException(m_locale, key);
        return fromTable(entry->text);
    }

    qCDebug(lcUi).noquote() << QLatin1String("Locale not found in ") +
                                   translationLocaleToString(m_locale) +
                                   QLatin1String(" with key: ") +
                                   QLatin1String(translationKeyName(key));

    // Texts found in this fallback are not checked for blankness.
    const TranslationTable english = m_tables[translationLocaleIndex(TranslationLocale::en_US)];
    if (const TranslationEntry *entry = findTranslation(english, key))
        return fromTable(entry->text);
    return QLatin1String("TRANSLATION NOT FOUND: ") + translationKeyToString(key);
}

QString TranslationService::text(ReportText key) const {
    return translate(translationKeyFor(key));
}
