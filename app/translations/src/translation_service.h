#pragma once

#include "protocol/src/utils/report_texts.h"
#include "translations/src/translation_empty_exception.h"
#include "translations/src/translation_key.h"
#include "translations/src/translation_locale.h"
#include "translations/src/translation_table.h"

#include <QObject>
#include <QString>

// Looks texts up in the table of the current locale, falling back to English.
// Also serves the protocol library's report words.
class TranslationService : public QObject, public ReportTexts {
    Q_OBJECT

public:
    // Uses the tables compiled into the application.
    explicit TranslationService(QObject *parent = nullptr);
    // Uses the given tables; lets a test supply partial or faulty ones.
    explicit TranslationService(const TranslationTables &tables, QObject *parent = nullptr);

    void init(TranslationLocale locale);

    TranslationLocale locale() const { return m_locale; }
    void setLocale(TranslationLocale locale);

    // The text of key in the current locale. A key missing there is printed
    // and answered in English, or with "TRANSLATION NOT FOUND: " + the key's
    // printed form. Throws TranslationEmptyException for a blank text.
    QString translate(TranslationKey key) const;

    QString text(ReportText key) const override;

Q_SIGNALS:
    void localeChanged(TranslationLocale locale);

private:
    TranslationTables m_tables;
    TranslationLocale m_locale = TranslationLocale::en_US;
};
