// Lookup, fallback and diagnostics of TranslationService, on small tables
// made for the case and on the shipped ones.

#include "support/test_metatypes.h"
#include "translations/src/translation_service.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

// Registers ReportText with the meta-type system so that it can be a QTest data column in
// reportTexts_data.
Q_DECLARE_METATYPE(ReportText)

namespace {

using enum TranslationKey;

// Deliberately partial and out of key order, with blank and padded texts.
constexpr TranslationEntry englishEntries[] = {
    {setupNextButton, u"Next"},
    {retryButtonText, u"Retry"},
    {cancelButtonText, u"   "},
    {saveButtonText, u" Save "},
};
// French lacks retryButtonText, cancelButtonText and logoutPopupTitle, so rows for those keys
// exercise the English fallback. Its saveButtonText is whitespace only, which blankTextThrows
// uses.
constexpr TranslationEntry frenchEntries[] = {
    {closeButtonText, u"  Fermer "},
    {setupNextButton, u"Suivant"},
    {saveButtonText, u"\t \n"},
};

// Every other slot stays value-initialised as an empty table, so de_DE, Default and the rest have
// no entries and answer from English.
TranslationTables partialTables() {
    TranslationTables tables{};
    tables[translationLocaleIndex(TranslationLocale::en_US)] = englishEntries;
    tables[translationLocaleIndex(TranslationLocale::fr_FR)] = frenchEntries;
    return tables;
}

// The test runner switches debug output off; the miss line is part of the
// behaviour, so its category (fenwa.ui) is switched back on here.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// Chains to the filter installed before this one so its settings still apply, then turns debug on
// only for fenwa.ui.
void enableUiDebug(QLoggingCategory *category) {
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "fenwa.ui") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Collects the debug lines printed while it lives.
class DebugLines {
public:
    // s_lines is static, so lines left by an earlier instance are cleared first.
    DebugLines() {
        s_lines.clear();
        // A message handler is a plain function pointer, which is why collected lines go to a
        // static list rather than a member.
        m_previous = qInstallMessageHandler(&DebugLines::collect);
    }
    // Restores whichever handler was active, so the test runner's output resumes after the scope
    // ends.
    ~DebugLines() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Only debug messages are kept. Nothing is forwarded to the previous handler, so while an
    // instance lives, no message is printed.
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtDebugMsg)
            s_lines.append(message);
    }
    // Shared by all instances; a second live instance would clear the first one's lines.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// For example, missLine("fr_FR", "retryButtonText") gives "Locale not found in
// TranslationLocale.fr_FR with key: retryButtonText".
QString missLine(const char *locale, const char *key) {
    return QStringLiteral("Locale not found in TranslationLocale.%1 with key: %2")
        .arg(QLatin1String(locale), QLatin1String(key));
}

} // namespace

class TestTranslationService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // installFilter returns the filter it replaces; keeping it lets enableUiDebug chain to it and
    // cleanupTestCase put it back.
    void initTestCase() { previousFilter = QLoggingCategory::installFilter(enableUiDebug); }
    void cleanupTestCase() { QLoggingCategory::installFilter(previousFilter); }

    void translate_data() {
        QTest::addColumn<TranslationLocale>("locale");
        QTest::addColumn<TranslationKey>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("printed");
        using L = TranslationLocale;
        QTest::newRow("found") << L::fr_FR << setupNextButton << "Suivant" << QStringList();
        // Leading and trailing spaces of a text found in the asked locale are kept.
        QTest::newRow("found text is not trimmed")
            << L::fr_FR << closeButtonText << "  Fermer " << QStringList();
        QTest::newRow("missing: English") << L::fr_FR << retryButtonText << "Retry"
                                          << QStringList{missLine("fr_FR", "retryButtonText")};
        // A fallback English text is returned as stored, even when blank, without an exception;
        // only a blank text found in the asked locale itself throws.
        QTest::newRow("missing: English text as stored, even blank")
            << L::fr_FR << cancelButtonText << "   "
            << QStringList{missLine("fr_FR", "cancelButtonText")};
        // When English also lacks the key, the result is a placeholder carrying the printed key
        // name, and there is still exactly one miss line.
        QTest::newRow("missing everywhere")
            << L::fr_FR << logoutPopupTitle
            << "TRANSLATION NOT FOUND: TranslationKey.logoutPopupTitle"
            << QStringList{missLine("fr_FR", "logoutPopupTitle")};
        QTest::newRow("missing in English itself")
            << L::en_US << logoutPopupTitle
            << "TRANSLATION NOT FOUND: TranslationKey.logoutPopupTitle"
            << QStringList{missLine("en_US", "logoutPopupTitle")};
        // de_DE has an empty table in partialTables, so the English text answers.
        QTest::newRow("locale without table") << L::de_DE << setupNextButton << "Next"
                                              << QStringList{missLine("de_DE", "setupNextButton")};
        // Default is looked up like any other locale; having no table here, it answers in English
        // with a miss line.
        QTest::newRow("Default") << L::Default << saveButtonText << " Save "
                                 << QStringList{missLine("Default", "saveButtonText")};
    }
    void translate() {
        QFETCH(TranslationLocale, locale);
        QFETCH(TranslationKey, key);
        QFETCH(QString, expected);
        QFETCH(QStringList, printed);
        // A fresh service per row, so no locale state carries over between rows.
        TranslationService service(partialTables());
        service.init(locale);
        // Created after init so that only lines printed by translate are collected.
        DebugLines debug;
        QCOMPARE(service.translate(key), expected);
        QCOMPARE(debug.lines(), printed);
    }

    void blankTextThrows_data() {
        QTest::addColumn<TranslationLocale>("locale");
        QTest::addColumn<TranslationKey>("key");
        QTest::addColumn<QString>("printedForm");
        QTest::newRow("tab, space, newline")
            << TranslationLocale::fr_FR << saveButtonText
            << "TranslationEmptyException{locale: TranslationLocale.fr_FR, key: "
               "TranslationKey.saveButtonText}";
        QTest::newRow("spaces in English")
            << TranslationLocale::en_US << cancelButtonText
            << "TranslationEmptyException{locale: TranslationLocale.en_US, key: "
               "TranslationKey.cancelButtonText}";
    }
    // A whitespace-only text found in the asked locale raises TranslationEmptyException, whose
    // printed form names both the locale and the key.
    void blankTextThrows() {
        QFETCH(TranslationLocale, locale);
        QFETCH(TranslationKey, key);
        QFETCH(QString, printedForm);
        TranslationService service(partialTables());
        service.init(locale);
        DebugLines debug;
        try {
            service.translate(key);
            QFAIL("no TranslationEmptyException");
        } catch (const TranslationEmptyException &error) {
            QCOMPARE(error.toString(), printedForm);
            QCOMPARE(error.locale(), locale);
            QCOMPARE(error.key(), key);
        }
        // The exception is raised without a miss line being printed.
        QCOMPARE(debug.lines(), QStringList());
    }

    // Built without tables, the service reads the shipped ones; English holds this key, so nothing
    // is printed.
    void shippedEnglish() {
        TranslationService service;
        service.init(TranslationLocale::en_US);
        DebugLines debug;
        QCOMPARE(service.translate(setupNextButton), QStringLiteral("Next"));
        QCOMPARE(debug.lines(), QStringList());
    }

    void shippedDefaultAnswersInEnglish() {
        // Never initialised, so it stays on its starting locale, which
        // localeChangesTakeEffectAtOnce shows is en_US.
        TranslationService english;
        TranslationService service;
        service.init(TranslationLocale::Default);
        {
            DebugLines debug;
            QCOMPARE(service.translate(setupNextButton), QStringLiteral("Next"));
            QCOMPARE(debug.lines(), QStringList{missLine("Default", "setupNextButton")});
        }
        // Every key misses for Default and is answered from English: the text must equal the
        // English service's. The one line counted comes from the Default lookup, since the English
        // lookup finds its key.
        for (std::size_t i = 0; i < translationKeyCount; ++i) {
            const auto key = static_cast<TranslationKey>(i);
            DebugLines debug;
            QCOMPARE(service.translate(key), english.translate(key));
            QCOMPARE(debug.lines().size(), 1);
        }
    }

    // Default is skipped because it has no table of its own.
    void shippedLocalesAnswerEveryKey_data() {
        QTest::addColumn<TranslationLocale>("locale");
        for (const TranslationLocale locale : allTranslationLocales) {
            if (locale != TranslationLocale::Default)
                QTest::newRow(qPrintable(translationLocaleName(locale))) << locale;
        }
    }
    void shippedLocalesAnswerEveryKey() {
        QFETCH(TranslationLocale, locale);
        TranslationService service;
        service.init(locale);
        DebugLines debug;
        // A blank text would throw, and any miss line would show a key that fell back, so together
        // these checks prove that each locale holds every key.
        for (std::size_t i = 0; i < translationKeyCount; ++i)
            QVERIFY(!service.translate(static_cast<TranslationKey>(i)).isEmpty());
        QCOMPARE(debug.lines(), QStringList());
    }

    void localeChangesTakeEffectAtOnce() {
        TranslationService service(partialTables());
        QSignalSpy changed(&service, &TranslationService::localeChanged);
        service.init(TranslationLocale::en_US);
        QCOMPARE(changed.size(), 0); // already the starting locale
        QCOMPARE(service.translate(setupNextButton), QStringLiteral("Next"));

        // Changing to a different locale emits localeChanged once with the new value, and the very
        // next translate uses it.
        service.setLocale(TranslationLocale::fr_FR);
        QCOMPARE(service.locale(), TranslationLocale::fr_FR);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<TranslationLocale>(), TranslationLocale::fr_FR);
        QCOMPARE(service.translate(setupNextButton), QStringLiteral("Suivant"));

        // Setting the current locale again emits nothing. init with a different locale then emits
        // just like setLocale.
        service.setLocale(TranslationLocale::fr_FR);
        QCOMPARE(changed.size(), 1);
        service.init(TranslationLocale::en_US);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(service.translate(setupNextButton), QStringLiteral("Next"));
    }

    void reportTexts_data() {
        QTest::addColumn<ReportText>("reportText");
        QTest::addColumn<QString>("keyName");
        QTest::newRow("on") << ReportText::functionOn << "functionOn";
        QTest::newRow("off") << ReportText::functionOff << "functionOff";
        QTest::newRow("up") << ReportText::motorPositionUp << "motorPositionUp";
        QTest::newRow("down") << ReportText::motorPositionDown << "motorPositionDown";
        QTest::newRow("heat") << ReportText::sensorHeatUpToTargetTemp << "sensorHeatUpToTargetTemp";
        QTest::newRow("cool") << ReportText::sensorCoolDownToTargetTemp
                              << "sensorCoolDownToTargetTemp";
        QTest::newRow("ventilate") << ReportText::sensorVentilate << "sensorVentilate";
        QTest::newRow("dry") << ReportText::sensorDrying << "sensorDrying";
    }
    void reportTexts() {
        QFETCH(ReportText, reportText);
        QFETCH(QString, keyName);
        // Each text names its own key, so a crossed mapping shows.
        static constexpr TranslationEntry named[] = {
            {functionOn, u"functionOn"},
            {functionOff, u"functionOff"},
            {motorPositionUp, u"motorPositionUp"},
            {motorPositionDown, u"motorPositionDown"},
            {sensorHeatUpToTargetTemp, u"sensorHeatUpToTargetTemp"},
            {sensorCoolDownToTargetTemp, u"sensorCoolDownToTargetTemp"},
            {sensorVentilate, u"sensorVentilate"},
            {sensorDrying, u"sensorDrying"},
        };
        TranslationTables tables{};
        tables[translationLocaleIndex(TranslationLocale::it_IT)] = named;
        TranslationService service(tables);
        service.init(TranslationLocale::it_IT);
        // Used through its ReportTexts base, so text() must map each ReportText to the
        // TranslationKey of the same name.
        const ReportTexts &texts = service;
        QCOMPARE(texts.text(reportText), keyName);
    }
};

QTEST_GUILESS_MAIN(TestTranslationService)
#include "tst_translation_service.moc"
