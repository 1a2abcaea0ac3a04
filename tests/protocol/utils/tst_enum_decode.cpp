/*
 * Tests enumDecode, which searches a table of (enum, value) pairs for a value and returns the
 * paired enum. A match wins over any fallback, and an unmatched value gives the fallback when one
 * is passed. Without a fallback it throws EnumDecodeException, whose message names the value and
 * lists the table's values. The tests use both a std::array of ints and a plain array of QStrings
 * as tables.
 */
#include "protocol/src/utils/enum_decode.h"

#include <QTest>

#include <array>
#include <utility>

namespace {

enum class Speed { Off, Low, High, Auto };

// The values leave gaps, with 2 and everything between 3 and 255 missing, so a lookup by position
// in the table would fail the gap and last rows.
constexpr std::array<std::pair<Speed, int>, 4> speedBytes{{
    {Speed::Off, 0},
    {Speed::Low, 1},
    {Speed::High, 3},
    {Speed::Auto, 255},
}};

} // namespace

class TestEnumDecode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returnsTheKeyOfTheMatchingValue_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<Speed>("decoded");

        QTest::newRow("first") << 0 << Speed::Off;
        QTest::newRow("gap in the numbers") << 3 << Speed::High;
        QTest::newRow("last") << 255 << Speed::Auto;
    }

    void returnsTheKeyOfTheMatchingValue() {
        QFETCH(int, source);
        QFETCH(Speed, decoded);
        QCOMPARE(enumDecode(speedBytes, source), decoded);
        // A fallback does not override a match.
        QCOMPARE(enumDecode(speedBytes, source, Speed::Low), decoded);
    }

    void unmatchedValueGivesTheUnknownValue() {
        // An unmatched value, whether inside a gap or negative, returns whichever fallback is
        // given.
        QCOMPARE(enumDecode(speedBytes, 2, Speed::Auto), Speed::Auto);
        QCOMPARE(enumDecode(speedBytes, -1, Speed::Off), Speed::Off);
    }

    void unmatchedValueWithoutFallbackFails() {
        try {
            enumDecode(speedBytes, 2);
            QFAIL("no exception");
        } catch (const EnumDecodeException &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("`2` is not one of the supported values: 0, 1, 3, 255"));
            QCOMPARE(e.toString(), QStringLiteral("EnumDecodeException: `2` is not one of the "
                                                  "supported values: 0, 1, 3, 255"));
            // what() carries the same text as toString(), encoded as UTF-8.
            QCOMPARE(QString::fromUtf8(e.what()), e.toString());
        }
    }

    void decodesTexts() {
        const std::pair<Speed, QString> names[] = {
            {Speed::Low, QStringLiteral("low")},
            {Speed::High, QStringLiteral("high")},
        };
        QCOMPARE(enumDecode(names, QStringLiteral("high")), Speed::High);
        // Text matching is case-sensitive.
        QVERIFY_THROWS_EXCEPTION(EnumDecodeException, enumDecode(names, QStringLiteral("HIGH")));
        try {
            enumDecode(names, QStringLiteral("max"));
        } catch (const EnumDecodeException &e) {
            // Text values appear in the list as they are, without quotes, separated by a comma and
            // a space.
            QCOMPARE(e.message(),
                     QStringLiteral("`max` is not one of the supported values: low, high"));
        }
    }
};

QTEST_GUILESS_MAIN(TestEnumDecode)
#include "tst_enum_decode.moc"
