// qsTrId() in QML answered from the translation tables through the context's
// TranslationService: the texts, the fallback and its diagnostic line, the
// misses, and the bindings following a change of locale.

#include "app_context.h"

#include "support/log_capture.h"
#include "support/test_metatypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

namespace {

using enum TranslationKey;

// Partial and out of key order, with a blank text.
constexpr TranslationEntry englishEntries[] = {
    {setupNextButton, u"Next"},
    {retryButtonText, u"Retry"},
};
// French lacks retryButtonText, which makes the English fallback row, and holds saveButtonText as
// two spaces, which makes the blank text row.
constexpr TranslationEntry frenchEntries[] = {
    {setupNextButton, u"Suivant"},
    {saveButtonText, u"  "},
};

// The tables are indexed by translationLocaleIndex(); every locale not set here, Default among
// them, keeps an empty table.
TranslationTables partialTables() {
    TranslationTables tables{};
    tables[translationLocaleIndex(TranslationLocale::en_US)] = englishEntries;
    tables[translationLocaleIndex(TranslationLocale::fr_FR)] = frenchEntries;
    return tables;
}

} // namespace

class TestTableTranslator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qsTrIdAnswersFromTheTables_data();
    void qsTrIdAnswersFromTheTables();
    void bindingsFollowTheLocale();
    void idsWithAContextAreLeftToOthers();
    void translatorGoesWithItsService();

private:
    // An object whose `shown` property binds `expression`.
    std::unique_ptr<QObject> load(QQmlEngine &engine, const QByteArray &expression) {
        // The qrc URL gives the component a file name, which qsTr() uses as its context while
        // qsTrId() has none.
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property string shown: " + expression + " }",
                          QUrl(QStringLiteral("qrc:/test/Texts.qml")));
        std::unique_ptr<QObject> object(component.create());
        // On failure the component's errors are printed and null is returned, so the caller's
        // QVERIFY fails with the reason in the log.
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }
};

void TestTableTranslator::qsTrIdAnswersFromTheTables_data() {
    QTest::addColumn<TranslationLocale>("locale");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("printed"); // a line printed on the way; "" for none

    QTest::newRow("found") << TranslationLocale::en_US << "setupNextButton"
                           << "Next"
                           << "";
    QTest::newRow("found in French") << TranslationLocale::fr_FR << "setupNextButton"
                                     << "Suivant"
                                     << "";
    // French misses this key, the English table supplies the text, and the diagnostic names the
    // locale asked for and the key.
    QTest::newRow("missing in French: English")
        << TranslationLocale::fr_FR << "retryButtonText"
        << "Retry"
        << "Locale not found in TranslationLocale.fr_FR with key: retryButtonText";
    // Default has no table at all, so even a key present in English falls back, with the same
    // diagnostic.
    QTest::newRow("Default has no table")
        << TranslationLocale::Default << "setupNextButton"
        << "Next"
        << "Locale not found in TranslationLocale.Default with key: setupNextButton";
    // A real TranslationKey that no table holds shows a placeholder with the enum-qualified name,
    // plus the diagnostic.
    QTest::newRow("in no table")
        << TranslationLocale::en_US << "closeButtonText"
        << "TRANSLATION NOT FOUND: TranslationKey.closeButtonText"
        << "Locale not found in TranslationLocale.en_US with key: closeButtonText";
    // An id that is no TranslationKey gets the placeholder with the bare id and no diagnostic at
    // all.
    QTest::newRow("no such key") << TranslationLocale::en_US << "noSuchKey"
                                 << "TRANSLATION NOT FOUND: noSuchKey"
                                 << "";
    // Two spaces count as blank: the key's name is shown and the translator prints an uncaught
    // error instead of the fallback line.
    QTest::newRow("blank text: the name, and the error printed")
        << TranslationLocale::fr_FR << "saveButtonText"
        << "saveButtonText"
        << "Uncaught error in TableTranslator";
}

void TestTableTranslator::qsTrIdAnswersFromTheTables() {
    QFETCH(TranslationLocale, locale);
    QFETCH(QString, id);
    QFETCH(QString, shown);
    QFETCH(QString, printed);

    // The locale is set with init() before the service is handed to the context and bound to the
    // engine.
    TranslationService translations(partialTables());
    translations.init(locale);
    AppContext context(nullptr);
    context.setTranslationService(&translations);
    QQmlEngine engine;
    AppContext::bind(&engine, &context);

    // The capture starts before load(), so lines printed during the binding's first evaluation are
    // caught.
    testsupport::LogCapture log;
    const auto texts = load(engine, "qsTrId(\"" + id.toUtf8() + "\")");
    QVERIFY(texts);
    QCOMPARE(texts->property("shown").toString(), shown);
    // For rows expecting no line, neither the fallback diagnostic nor an uncaught error may
    // appear.
    if (printed.isEmpty())
        QVERIFY2(!log.contains(QStringLiteral("Locale not found")) &&
                     !log.contains(QStringLiteral("Uncaught")),
                 qPrintable(log.messages().join(u'\n')));
    else
        QVERIFY2(log.contains(printed), qPrintable(log.messages().join(u'\n')));
}

void TestTableTranslator::bindingsFollowTheLocale() {
    // With no init(), the text still comes out as Next.
    TranslationService translations(partialTables());
    AppContext context(nullptr);
    context.setTranslationService(&translations);
    QQmlEngine engine;
    AppContext::bind(&engine, &context);
    const auto texts = load(engine, "qsTrId(\"setupNextButton\")");
    QVERIFY(texts);
    QCOMPARE(texts->property("shown").toString(), QStringLiteral("Next"));

    // At once, in the same turn as the change.
    translations.setLocale(TranslationLocale::fr_FR);
    QCOMPARE(texts->property("shown").toString(), QStringLiteral("Suivant"));
    translations.setLocale(TranslationLocale::en_US);
    QCOMPARE(texts->property("shown").toString(), QStringLiteral("Next"));
}

void TestTableTranslator::idsWithAContextAreLeftToOthers() {
    TranslationService translations(partialTables());
    AppContext context(nullptr);
    context.setTranslationService(&translations);
    QQmlEngine engine;
    AppContext::bind(&engine, &context);
    // qsTr() carries the file's context: not a key of the tables.
    const auto texts = load(engine, "qsTr(\"setupNextButton\")");
    QVERIFY(texts);
    // qsTr() finds no translation here and returns its source text unchanged.
    QCOMPARE(texts->property("shown").toString(), QStringLiteral("setupNextButton"));
}

void TestTableTranslator::translatorGoesWithItsService() {
    TranslationService first(partialTables());
    TranslationService second(partialTables());
    second.init(TranslationLocale::fr_FR);
    AppContext context(nullptr);
    QQmlEngine engine;
    AppContext::bind(&engine, &context);
    context.setTranslationService(&first);
    // Replacing the first service with the second leaves only the second's translator installed,
    // and its locale is fr_FR.
    context.setTranslationService(&second);
    const auto texts = load(engine, "qsTrId(\"setupNextButton\")");
    QVERIFY(texts);
    QCOMPARE(texts->property("shown").toString(), QStringLiteral("Suivant"));
    // Without a service, qsTrId() shows the id, as it does in any Qt program.
    context.setTranslationService(nullptr);
    // The binding created while the second service was set re-evaluates when the service is
    // removed, without reloading the object.
    QCOMPARE(texts->property("shown").toString(), QStringLiteral("setupNextButton"));
}

QTEST_MAIN(TestTableTranslator)
#include "tst_table_translator.moc"
