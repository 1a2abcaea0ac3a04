/*
 * Checks VexoAddress. Its id is textHash of centralUnit, type and load joined by dashes, so these
 * ids match the text-hash values. toString prints the three fields, and equality and QSet
 * membership follow the id.
 */
#include "protocol/src/models/text_hash.h"
#include "protocol/src/models/vexo_address.h"

#include <QSet>

#include <QTest>
#include <limits>

class TestVexoAddress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void idHashesTheNumbersJoinedByDashes_data() {
        QTest::addColumn<int>("centralUnit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("load");
        QTest::addColumn<int>("id");

        // These two rows match the text-hash rows for "1-1-5" and "-1-1003-2".
        QTest::newRow("1/1/5") << 1 << 1 << 5 << 0x3cb3ecb4;
        QTest::newRow("camera entry -1/1003/2") << -1 << 1003 << 2 << 0x1bb0035a;
        QTest::newRow("motor 1/6/3") << 1 << 6 << 3 << textHash(u"1-6-3");
        QTest::newRow("sensor 1/20/7") << 1 << 20 << 7 << textHash(u"1-20-7");
        QTest::newRow("zero load 0/0/0") << 0 << 0 << 0 << textHash(u"0-0-0");
        // A negative part keeps its minus sign after the joining dash, so type -1 appears as
        // "--1".
        QTest::newRow("extremes") << std::numeric_limits<int>::min() << -1
                                  << std::numeric_limits<int>::max()
                                  << textHash(u"-2147483648--1-2147483647");
    }

    void idHashesTheNumbersJoinedByDashes() {
        QFETCH(int, centralUnit);
        QFETCH(int, type);
        QFETCH(int, load);
        QFETCH(int, id);
        // The extra parentheses keep the braced initializer's commas from splitting the QCOMPARE
        // macro's arguments.
        QCOMPARE((VexoAddress{centralUnit, type, load}.id()), id);
    }

    void printedForm() {
        QCOMPARE((VexoAddress{1, 1, 5}.toString()),
                 QStringLiteral("VexoAddress{centralUnit: 1, vexoFunctionType: 1, load: 5}"));
        QCOMPARE((VexoAddress{-1, 1003, 2}.toString()),
                 QStringLiteral("VexoAddress{centralUnit: -1, vexoFunctionType: 1003, load: 2}"));
    }

    void equalExactlyWhenIdsAre() {
        const VexoAddress a{1, 1, 5};
        QVERIFY(a == (VexoAddress{1, 1, 5}));
        // The dash keeps 1/11/5 and 11/1/5 apart.
        QVERIFY((VexoAddress{1, 11, 5}) != (VexoAddress{11, 1, 5}));
        QVERIFY(a != (VexoAddress{1, 1, 6}));

        // The duplicate {1, 1, 5} collapses into a, leaving two entries.
        const QSet<VexoAddress> set{a, VexoAddress{1, 1, 5}, VexoAddress{2, 1, 5}};
        QCOMPARE(set.size(), 2);
        QVERIFY(set.contains(VexoAddress{2, 1, 5}));
    }
};

QTEST_GUILESS_MAIN(TestVexoAddress)
#include "tst_vexo_address.moc"
