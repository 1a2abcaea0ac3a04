/*
 * Checks ParsedXML's printed form, creationDateOf, dateTimeText and passwordProtected.
 * creationDateOf builds a local-time midnight date, carrying out-of-range or negative months and
 * days into neighbouring months and years instead of rejecting them. It returns an invalid
 * QDateTime only when the carry leaves the representable range. dateTimeText prints dates with
 * milliseconds, adds a Z only for UTC, and turns an invalid date into a null string.
 */
#include "protocol/src/models/parsed_xml.h"
#include "protocol/src/utils/date_text.h"

#include <QTest>

#include <limits>

class TestParsedXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printedForm() {
        ParsedXML parsed;
        parsed.creationDate = ParsedXML::creationDateOf(2024, 3, 5);
        parsed.centrales = QStringLiteral("1,2");
        parsed.configName = QStringLiteral("Home");
        // configName is set but absent from the expected text, so toString prints only
        // creationDate and centrales.
        QCOMPARE(
            parsed.toString(),
            QStringLiteral("ParsedXML{creationDate: 2024-03-05 00:00:00.000, centrales: 1,2}"));
    }

    // Carries trace like this. Month 13 of 2023 is January 2024. Month -13 of 2024 is 14 months
    // before January 2024, which is November 2022. Day 0 is the day before the 1st.
    void creationDateCarriesOutOfRangeParts_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("printed");

        QTest::newRow("plain") << 2024 << 3 << 5 << "2024-03-05 00:00:00.000";
        QTest::newRow("day 0 is the last of the previous month")
            << 2024 << 3 << 0 << "2024-02-29 00:00:00.000";
        QTest::newRow("day past the month's end") << 2023 << 2 << 30 << "2023-03-02 00:00:00.000";
        QTest::newRow("month 13") << 2023 << 13 << 1 << "2024-01-01 00:00:00.000";
        QTest::newRow("month 0") << 2024 << 0 << 1 << "2023-12-01 00:00:00.000";
        QTest::newRow("negative month") << 2024 << -13 << 15 << "2022-11-15 00:00:00.000";
        QTest::newRow("into year 0") << 1 << 1 << 0 << "0000-12-31 00:00:00.000";
        QTest::newRow("year 0 is a leap year") << 0 << 3 << 0 << "0000-02-29 00:00:00.000";
        // What a configuration without day, month and year gives.
        QTest::newRow("all missing") << -1 << -1 << -1 << "-0002-10-30 00:00:00.000";
        // Years above four digits print with a sign and six digits; shorter years are zero-padded
        // to four.
        QTest::newRow("five-digit year") << 10000 << 1 << 1 << "+010000-01-01 00:00:00.000";
        QTest::newRow("three-digit year") << 987 << 6 << 7 << "0987-06-07 00:00:00.000";
    }

    void creationDateCarriesOutOfRangeParts() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, printed);
        const QDateTime date = ParsedXML::creationDateOf(year, month, day);
        // Every in-range result must be valid local time at exactly midnight.
        QVERIFY(date.isValid());
        QCOMPARE(date.timeSpec(), Qt::LocalTime);
        QCOMPARE(date.time(), QTime(0, 0));
        QCOMPARE(dateTimeText(date), printed);
    }

    // Parts as large as an int holds carry past any year a date can have:
    // that is no date, never a year wrapped round.
    void creationDateBeyondAnyCalendarIsNoDate_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");

        // Extreme int parts, including month 0 of the lowest year, push the carry past any year a
        // QDateTime holds.
        constexpr int lowest = std::numeric_limits<int>::min();
        constexpr int highest = std::numeric_limits<int>::max();
        QTest::newRow("lowest year") << lowest << 1 << 1;
        QTest::newRow("lowest year, month 0") << lowest << 0 << 1;
        QTest::newRow("lowest everything") << lowest << lowest << lowest;
        QTest::newRow("highest year, month 13") << highest << 13 << 1;
        QTest::newRow("highest everything") << highest << highest << highest;
    }

    void creationDateBeyondAnyCalendarIsNoDate() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        const QDateTime date = ParsedXML::creationDateOf(year, month, day);
        // If a date comes out valid anyway, its text is shown as the failure message.
        QVERIFY2(!date.isValid(), qPrintable(dateTimeText(date)));
        QCOMPARE(dateTimeText(date), QString());
    }

    // Milliseconds are always three digits (7 prints as 007), and only the UTC date gets the Z
    // suffix.
    void dateTimeTextShowsMillisecondsAndUtc() {
        const QDateTime local(QDate(2024, 12, 31), QTime(23, 5, 9, 7), Qt::LocalTime);
        QCOMPARE(dateTimeText(local), QStringLiteral("2024-12-31 23:05:09.007"));
        const QDateTime utc(QDate(2024, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
        QCOMPARE(dateTimeText(utc), QStringLiteral("2024-01-02 03:04:05.678Z"));
        QCOMPARE(dateTimeText(QDateTime()), QString());
    }

    void installationPinProtection_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("protectedByPin");

        // -1 and 0 both count as unprotected; the only protected sample is 2.
        QTest::newRow("absent") << -1 << false;
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("group 2") << 2 << true;
    }

    void installationPinProtection() {
        QFETCH(int, number);
        QFETCH(bool, protectedByPin);
        ParsedXML parsed;
        parsed.passwordProtection = number;
        QCOMPARE(parsed.passwordProtected(), protectedByPin);
    }
};

QTEST_GUILESS_MAIN(TestParsedXml)
#include "tst_parsed_xml.moc"
