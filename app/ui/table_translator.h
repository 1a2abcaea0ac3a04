#pragma once

// Answers qsTrId() in QML from the application's translation tables. The id
// is a key's name ("mainChangelogTitle"); the answer is that key's text in
// the service's current locale, with the service's own fallback to English
// and its diagnostic line for a key the locale lacks. A name that is no key
// gives "TRANSLATION NOT FOUND: " and the name; a blank table text is printed
// as an error and shows the name.
//
// While it lives it is installed on the application, where qsTrId() looks.
// Ids with a context (qsTr() of Qt's own controls) are left to others.

#include "translations/src/translation_service.h"

#include <QString>
#include <QStringView>
#include <QTranslator>

class TableTranslator : public QTranslator {
    Q_OBJECT

public:
    // `service` outlives the translator.
    explicit TableTranslator(const TranslationService &service, QObject *parent = nullptr);

    const TranslationService &service() const noexcept { return m_service; }

    // What qsTrId(keyName) shows.
    QString text(QStringView keyName) const;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    const TranslationService &m_service;
};
