// The shipped tables as data: every language holds every key, in order, with
// a usable text; English says exactly what the key table says.

#include "build_settings.h"
#include "support/test_metatypes.h"
#include "translations/src/translation_key.h"
#include "translations/src/translation_locale.h"
#include "translations/src/translation_table.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace {

// One line of the key table file: the key name and its English text, where an empty text means the
// wording is not checked.
struct ExpectedKey {
    QString name;
    QString english; // empty: no fixed wording
};

// The key table: name and English text, one key a line, in table order.
QList<ExpectedKey> expectedKeys() {
    // The directory is fixed at build time through FENWA_TESTS_DIR.
    QFile file(QStringLiteral(FENWA_TESTS_DIR "/translations/en_us_expected.tsv"));
    // qFatal aborts the whole run, since several tests depend on this file.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open the expected key table");
    QList<ExpectedKey> keys;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The split is at the first tab: the name is on the left and the rest is the English text.
        // For example, "setupNextButton\tNext" gives the name setupNextButton and the text Next. A
        // trailing tab gives an empty text, and a line without a tab aborts the run.
        const int tab = line.indexOf('\t');
        if (tab < 0)
            qFatal("malformed line in the expected key table");
        keys.append({QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1))});
    }
    return keys;
}

// The entry's text is a UTF-16 view, copied with its explicit size, so it need not end in a zero.
QString text(const TranslationEntry &entry) {
    return QString::fromUtf16(entry.text.data(), qsizetype(entry.text.size()));
}

// Indexes the shipped tables by the locale's position; the Default slot is empty (see
// defaultHasNoTable).
TranslationTable shipped(TranslationLocale locale) {
    return shippedTranslationTables()[translationLocaleIndex(locale)];
}

// A key missing from the table gives a null QString, which the checks below treat as an empty
// text.
QString textOf(TranslationLocale locale, TranslationKey key) {
    const TranslationEntry *entry = findTranslation(shipped(locale), key);
    return entry ? text(*entry) : QString();
}

// Default is left out because it has no table to check.
void addLocaleRows() {
    QTest::addColumn<TranslationLocale>("locale");
    for (const TranslationLocale locale : allTranslationLocales) {
        if (locale != TranslationLocale::Default)
            QTest::newRow(qPrintable(translationLocaleName(locale))) << locale;
    }
}

// Lines of a Markdown text that stand between one bold heading and the next.
QStringList section(const QString &markdown, int heading) {
    QStringList lines;
    // seen counts the bold headings passed so far. Starting at -1 means lines before the first
    // heading belong to no section. For example, in "**A**\nx\n\n**B**\ny", section 0 is ["x"] and
    // section 1 is ["y"]; heading lines and blank lines are never included.
    int seen = -1;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("**")) && line.endsWith(QLatin1String("**"))) {
            ++seen;
            continue;
        }
        if (seen == heading && !line.isEmpty())
            lines.append(line);
    }
    return lines;
}

QStringList headings(const QString &markdown) {
    QStringList found;
    // MultilineOption makes ^ and $ match at each line, so every whole-line **text** counts, and
    // captured(1) is the text between the asterisks.
    static const QRegularExpression bold(QStringLiteral("^\\*\\*(.+)\\*\\*$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = bold.globalMatch(markdown); it.hasNext();)
        found.append(it.next().captured(1));
    return found;
}

// Only lines starting with "- " are items, and they are returned without that prefix; paragraph
// lines are ignored.
QStringList bullets(const QStringList &lines) {
    QStringList items;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("- ")))
            items.append(line.mid(2));
    }
    return items;
}

} // namespace

class TestTranslationTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Key values are positions 0 to count-1 in table order, so casting i gives the key on the
    // file's i-th line. The name, the printed form and the lookup by name must all agree.
    void keysFollowTheKeyTable() {
        const QList<ExpectedKey> expected = expectedKeys();
        // Checked first so that the loop covers every key and no key lacks a file line.
        QCOMPARE(translationKeyCount, std::size_t(expected.size()));
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto key = static_cast<TranslationKey>(i);
            QCOMPARE(QLatin1String(translationKeyName(key)), expected[i].name);
            QCOMPARE(translationKeyToString(key),
                     QLatin1String("TranslationKey.") + expected[i].name);
            QCOMPARE(translationKeyFromName(expected[i].name), std::optional(key));
        }
    }

    void unknownKeyNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("other case") << QStringLiteral("SetupNextButton");
        QTest::newRow("printed form") << QStringLiteral("TranslationKey.setupNextButton");
        QTest::newRow("no such key") << QStringLiteral("setupNextButtonText");
    }
    // Lookup by name is exact and case-sensitive, and it rejects the printed form with its prefix.
    void unknownKeyNames() {
        QFETCH(QString, name);
        QCOMPARE(translationKeyFromName(name), std::nullopt);
    }

    void localeNames_data() {
        QTest::addColumn<TranslationLocale>("locale");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // Expected order of allTranslationLocales, with Default last. The index column checks that
        // translationLocaleIndex follows the same order.
        const char *names[] = {"en_US", "zh_CN", "fr_FR", "nl_NL", "de_DE", "el_GR",
                               "hu_HU", "it_IT", "pl_PL", "ru_RU", "sk_SK", "Default"};
        // Keeps this list in step with the number of locales.
        QCOMPARE(std::size(names), translationLocaleCount);
        for (std::size_t i = 0; i < translationLocaleCount; ++i)
            QTest::newRow(names[i])
                << allTranslationLocales[i] << QString::fromLatin1(names[i]) << int(i);
    }
    void localeNames() {
        QFETCH(TranslationLocale, locale);
        QFETCH(QString, name);
        QCOMPARE(translationLocaleName(locale), name);
        QCOMPARE(translationLocaleToString(locale), QLatin1String("TranslationLocale.") + name);
        QCOMPARE(translationLocaleFromName(name), std::optional(locale));
        QFETCH(int, index);
        QCOMPARE(translationLocaleIndex(locale), std::size_t(index));
    }

    void unknownLocaleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("dash") << QStringLiteral("en-US");
        QTest::newRow("lower case") << QStringLiteral("en_us");
        // Only names of the enum are accepted, not every valid locale code.
        QTest::newRow("no table") << QStringLiteral("en_GB");
        QTest::newRow("printed form") << QStringLiteral("TranslationLocale.en_US");
    }
    void unknownLocaleNames() {
        QFETCH(QString, name);
        QCOMPARE(translationLocaleFromName(name), std::nullopt);
    }

    void everyTableHoldsEveryKeyInOrder_data() { addLocaleRows(); }
    void everyTableHoldsEveryKeyInOrder() {
        QFETCH(TranslationLocale, locale);
        const TranslationTable table = shipped(locale);
        // Each shipped table holds exactly one entry per key, at that key's own index, so lookup
        // by position works. Each text must be non-blank after trimming, and the key name is
        // printed if it is not.
        QCOMPARE(table.size(), translationKeyCount);
        for (std::size_t i = 0; i < table.size(); ++i) {
            QCOMPARE(translationKeyIndex(table[i].key), i);
            QVERIFY2(!text(table[i]).trimmed().isEmpty(), translationKeyName(table[i].key));
        }
    }

    // Default borrows English at run time, so it ships no table.
    void defaultHasNoTable() { QVERIFY(shipped(TranslationLocale::Default).empty()); }

    void englishTextsMatchTheKeyTable_data() {
        QTest::addColumn<TranslationKey>("key");
        QTest::addColumn<QString>("expected");
        const QList<ExpectedKey> keys = expectedKeys();
        // Keys with no fixed English wording in the file get no row.
        for (const ExpectedKey &key : keys) {
            if (!key.english.isEmpty())
                QTest::newRow(qPrintable(key.name))
                    << *translationKeyFromName(key.name) << key.english;
        }
    }
    void englishTextsMatchTheKeyTable() {
        QFETCH(TranslationKey, key);
        QFETCH(QString, expected);
        QCOMPARE(textOf(TranslationLocale::en_US, key), expected);
    }

    // What the screens rely on beyond the words: brand and version names stay,
    // a prefix that a link follows keeps its trailing space, a label keeps its
    // colon, a progress text its ellipsis, and nothing was garbled on the way.
    void translationsKeepWhatScreensRelyOn_data() { addLocaleRows(); }
    void translationsKeepWhatScreensRelyOn() {
        QFETCH(TranslationLocale, locale);
        // Brand, version and acronym words that must survive translation whenever the English text
        // contains them.
        const QStringList kept = {QStringLiteral("KORVANE"), QStringLiteral("BRELVO"),
                                  QStringLiteral("TARNEL"), QStringLiteral("4.0.1.16"),
                                  QStringLiteral("IP")};
        // Problems are gathered over all keys, so one failed run reports every key at once.
        QStringList faults;
        for (std::size_t i = 0; i < translationKeyCount; ++i) {
            const auto key = static_cast<TranslationKey>(i);
            const QString english = textOf(TranslationLocale::en_US, key);
            const QString translated = textOf(locale, key);
            const QString name = QLatin1String(translationKeyName(key));
            for (const QString &word : kept) {
                if (english.contains(word) && !translated.contains(word))
                    faults << name + QLatin1String(": lost ") + word;
            }
            // The trailing space must match English both ways: adding one and dropping one both
            // count.
            if (english.endsWith(QLatin1Char(' ')) != translated.endsWith(QLatin1Char(' ')))
                faults << name + QLatin1String(": trailing space differs");
            if (translated.startsWith(QLatin1Char(' ')))
                faults << name + QLatin1String(": leading space");
            // The full-width colon U+FF1A also counts as keeping the colon.
            if (english.endsWith(QLatin1Char(':')) && !translated.endsWith(QLatin1Char(':')) &&
                !translated.endsWith(QChar(0xFF1A)))
                faults << name + QLatin1String(": lost the colon");
            // Only three dots count, and the check runs both ways; a single ellipsis character
            // does not match.
            if (english.endsWith(QLatin1String("...")) != translated.endsWith(QLatin1String("...")))
                faults << name + QLatin1String(": ellipsis differs");
            // U+FFFD stands in where text failed to decode, so its presence marks a garbled
            // translation.
            if (translated.contains(QChar::ReplacementCharacter))
                faults << name + QLatin1String(": garbled text");
        }
        // The collected problems are joined with "; " into one failure message.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }

    void aboutTextHasItsSections_data() { addLocaleRows(); }
    void aboutTextHasItsSections() {
        QFETCH(TranslationLocale, locale);
        const QString about = textOf(locale, TranslationKey::aboutMarkDownText);
        // Sections are checked by position among six headings. Sections 0 and 1 must link to the
        // privacy-statement and licence pages on BuildSettings::websiteHost, section 2 must name
        // the brand, sections 3 and 4 hold 2 and 7 bullets, and section 5 holds credits that each
        // carry a link.
        QCOMPARE(headings(about).size(), 6);
        // site starts with "](", the opening of a Markdown link target, so the text must hold an
        // actual link and not just the host name.
        const QString site =
            QLatin1String("](https://") + QLatin1String(BuildSettings::websiteHost);
        QVERIFY(
            section(about, 0).join(QLatin1Char(' ')).contains(site + "/en/privacy-statement/)"));
        QVERIFY(section(about, 1)
                    .join(QLatin1Char(' '))
                    .contains(site + "/en/end-user-license-agreement-eula/)"));
        QVERIFY(section(about, 2).join(QLatin1Char(' ')).contains(QLatin1String("KORVANE")));
        // Bullet counts must match in every language, so no item is dropped or split in
        // translation.
        QCOMPARE(bullets(section(about, 3)).size(), 2);
        QCOMPARE(bullets(section(about, 4)).size(), 7);
        const QStringList credits = bullets(section(about, 5));
        // Non-empty, so that the loop below checks at least one credit.
        QVERIFY(!credits.isEmpty());
        for (const QString &credit : credits)
            QVERIFY2(credit.contains(QLatin1String("](https://")), qPrintable(credit));
    }

    void englishAboutTextWording() {
        const QString about = textOf(TranslationLocale::en_US, TranslationKey::aboutMarkDownText);
        // Only the first five headings have fixed English wording here; the sixth is only counted
        // in aboutTextHasItsSections.
        QCOMPARE(headings(about).mid(0, 5),
                 QStringList({"Privacy statement", "Terms of use", "About the app",
                              "Under development", "Key features"}));
        // Bullets are compared exactly, without their "- " prefix, and in order.
        QCOMPARE(bullets(section(about, 3)),
                 QStringList({"Temperature and energy graphs (future release)",
                              "Digital energy meter information, depending on your country "
                              "(already supported for BE and NL)"}));
        QCOMPARE(bullets(section(about, 4)),
                 QStringList({"One app for all",
                              "It can work simultaneously on both Android and iOS mobile devices",
                              "Multiple colour themes",
                              "Users can make their own favourites and pin them on the dashboard "
                              "screen",
                              "The user can re-organise his favourites",
                              "Easy switching between multiple installations(locations)",
                              "Energy management (energy info, photovoltaic, E-charge...; needs "
                              "optional hardware)"}));
    }
};

QTEST_GUILESS_MAIN(TestTranslationTables)
#include "tst_translation_tables.moc"
