/*
 * Pins textHash results, which are stored as ids and must stay fixed. It also checks the
 * properties the rows show: the hash reads UTF-16 code units, results stay within 1 to 2^30 - 1,
 * and a zero result becomes 1.
 */
#include "protocol/src/models/text_hash.h"

#include <QTest>

class TestTextHash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ids made with this hash are stored; these values must never change.
    void hashesUtf16CodeUnits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hash");

        // The expected value is masked to its low 30 bits, which is where every result lies.
        QTest::newRow("single letter") << QStringLiteral("a") << int(0xCA2E9442u & 0x3fffffffu);
        QTest::newRow("address text") << QStringLiteral("1-1-5") << 0x3cb3ecb4;
        QTest::newRow("negative central unit") << QStringLiteral("-1-1003-2") << 0x1bb0035a;
        QTest::newRow("function text")
            << QStringLiteral(
                   "{VexoAddress{centralUnit: 1, vexoFunctionType: 1, load: 5}.id}-Kitchen")
            << 0x0e114c8d;
        QTest::newRow("non-ASCII code units")
            << QString::fromUtf8("\xc3\x9cn\xc3\xaf\x63\xc3\xb8\x64\xc3\xa9 \xe2\x82\xac")
            << 0x1ea6b032;
        // A surrogate pair counts as two code units, not one code point.
        QTest::newRow("surrogate pair") << QString::fromUtf8("\xf0\x9f\x8f\xa0") << 0x272cac4e;
        QTest::newRow("text with surrogate pair")
            << QString::fromUtf8("Keuken \xf0\x9f\x8f\xa0") << 0x3dbefc39;
        // A zero result is replaced by 1.
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("NUL only") << QString(QChar(0)) << 1;
    }

    void hashesUtf16CodeUnits() {
        QFETCH(QString, text);
        QFETCH(int, hash);
        QCOMPARE(textHash(text), hash);
    }

    // Covers short, long and 0x7F-filled texts. Each result must be positive and below 1 << 30.
    void resultHasThirtyBits() {
        for (const char *text :
             {"a", "1-1-5", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "\x7f\x7f\x7f"}) {
            const int hash = textHash(QString::fromLatin1(text));
            // The input text doubles as the failure message.
            QVERIFY2(hash > 0 && hash < (1 << 30), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextHash)
#include "tst_text_hash.moc"
