/*
 * Checks that ByteReader reads big-endian integers one after another, and that it throws
 * ShortReadError without moving its position when too few bytes remain.
 */
#include "protocol/src/utils/byte_reader.h"

#include <QTest>

class TestByteReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsBigEndianValues() {
        const QByteArray data = QByteArray::fromHex("01 0203 fffffffe 0a0b");
        ByteReader reader(data);
        QCOMPARE(reader.u8(), 1);
        QCOMPARE(reader.u16(), 0x0203);
        QCOMPARE(reader.i32(), -2);
        QCOMPARE(reader.remaining(), 2);
        QCOMPARE(reader.bytes(2), QByteArrayView("\x0a\x0b"));
        QVERIFY(reader.atEnd());
    }

    void aShortReadThrowsAndMovesNothing() {
        const QByteArray data = QByteArray::fromHex("0102 03");
        ByteReader reader(data);
        reader.u8();
        QVERIFY_THROWS_EXCEPTION(ShortReadError, reader.u32());
        // The u32 needed four bytes and only two were left; the position stays after the first
        // byte, so the next u16 still reads both.
        QCOMPARE(reader.position(), 1);
        QCOMPARE(reader.u16(), 0x0203);
        QVERIFY_THROWS_EXCEPTION(ShortReadError, reader.u8());
        // A negative count is refused just like a read past the end.
        QVERIFY_THROWS_EXCEPTION(ShortReadError, reader.bytes(-1));
    }
};

QTEST_GUILESS_MAIN(TestByteReader)
#include "tst_byte_reader.moc"
