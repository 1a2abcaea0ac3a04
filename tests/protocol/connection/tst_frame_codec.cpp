/*
 * Checks the framing layer three ways: wrapMessage turning a payload into bytes, VexoByteBuffer
 * reading header, command and data out of whatever bytes it holds, and VexoFrameCutter finding
 * frames in a stream of reads and handing each one to a sink. A short frame is 02, one length
 * byte, the payload and a checksum. From a 250-byte payload on, an FF marker follows the 02 and
 * the length takes two big-endian bytes. The length counts every byte but the checksum, so a frame
 * is length + 1 bytes. The round-trip test feeds wrapMessage output back through the cutter at
 * several read sizes, so writer and reader must keep the same rules.
 */
#include "protocol/src/connection/utils/kmr_message_converter.h"
#include "protocol/src/connection/utils/vexo_byte_buffer.h"
#include "protocol/src/connection/utils/vexo_frame_cutter.h"
#include "support/test_support.h"

#include <QTest>

using testsupport::hex;

namespace {

// Joins the parts in order, so large expected frames can be built from header, payload and
// checksum pieces instead of long hex strings.
QByteArray bytesOf(std::initializer_list<QByteArray> parts) {
    QByteArray all;
    for (const auto &part : parts)
        all += part;
    return all;
}

// A payload whose bytes run through every value, 0x02 and 0xFF included, so
// that a start byte or a long marker inside a payload is exercised.
QByteArray countingPayload(qsizetype size, int first = 0x10) {
    // Qt::Uninitialized skips the zero fill, since the loop writes every byte.
    QByteArray payload(size, Qt::Uninitialized);
    // 7 and 256 share no factor, so any 256 consecutive bytes take each value once; with first
    // 0x10 the bytes run 10 17 1E 25 and so on.
    for (qsizetype i = 0; i < size; ++i)
        payload[i] = char((first + i * 7) & 0xFF);
    return payload;
}

// Feeds reads to a cutter and records what reaches its sink.
struct Collector {
    // Declared before cutter, so these lists already exist when the sink captured through this
    // appends to them.
    QList<QByteArray> frames;
    QList<int> commands;
    QList<QByteArray> data;
    VexoFrameCutter cutter{[this](const VexoByteBuffer &frame) {
        // Only checks that the cutter hands on framed buffers; each frame's bytes, command and
        // data are then kept in delivery order for the tests to compare.
        QVERIFY(frame.framed());
        frames.append(frame.bytes());
        commands.append(frame.command());
        data.append(frame.data().toByteArray());
    }};
};

} // namespace

// Data-driven Qt Test cases: each _data function adds rows, and the test of the same name runs
// once per row.
class TestFrameCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows sit on both sides of the switch between 249 and 250 payload bytes and at the largest
    // payload whose length still fits in two bytes.
    void wrapsPayloads_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");

        // Length 2 counts the start and length bytes; checksum 2 + 2 = 4.
        QTest::newRow("empty") << QByteArray() << hex("02 02 04");
        // Checksum 2 + 3 + 0x10 = 0x15.
        QTest::newRow("command only") << hex("10") << hex("02 03 10 15");
        QTest::newRow("relay on") << hex("07 01 01 00 05 FF") << hex("02 08 07 01 01 00 05 FF 17");
        // 2 + 4 + 0x80 + 0xFF = 0x185, kept as 0x85, so the sum wraps modulo 256.
        QTest::newRow("high bytes") << hex("80 FF") << hex("02 04 80 FF 85");
        // Short checksum: 2 + 251 + 249 = 502 -> 0xF6 (the length byte counts).
        QTest::newRow("largest short")
            << QByteArray(249, '\x01')
            << bytesOf({hex("02 FB"), QByteArray(249, '\x01'), hex("F6")});
        // Long checksum: 2 + 250 = 252 -> 0xFC (marker and length do not count).
        QTest::newRow("smallest long")
            << QByteArray(250, '\x01')
            << bytesOf({hex("02 FF 00 FE"), QByteArray(250, '\x01'), hex("FC")});
        // 2 + 300 * 255 = 76502 -> 0xD6; the length 304 needs both bytes.
        QTest::newRow("long, two length bytes")
            << QByteArray(300, '\xFF')
            << bytesOf({hex("02 FF 01 30"), QByteArray(300, '\xFF'), hex("D6")});
        // 65531 + 4 = 65535 fills both length bytes with FF; an all-zero payload leaves the
        // checksum at the start byte, 02.
        QTest::newRow("largest long")
            << QByteArray(65531, '\0')
            << bytesOf({hex("02 FF FF FF"), QByteArray(65531, '\0'), hex("02")});
    }

    void wrapsPayloads() {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        const QByteArray wrapped = wrapMessage(payload);
        // Sizes are compared first, so a length mistake fails with a short message before the hex
        // dump.
        QCOMPARE(wrapped.size(), frame.size());
        QCOMPARE(wrapped.toHex(' '), frame.toHex(' '));
        // One exact allocation, no slack.
        QCOMPARE(wrapped.capacity(), wrapped.size());
    }

    void refusesAPayloadWhoseLengthCannotBeWritten() {
        // 65532 + 4 = 65536 cannot be written in two length bytes, so wrapMessage throws instead
        // of returning a frame.
        QVERIFY_THROWS_EXCEPTION(FrameTooLongError, wrapMessage(QByteArray(65532, '\0')));
    }

    // Command and data come from the bytes held, not from the length: the last byte held is taken
    // as the checksum, so a command shows only once a byte follows it, data runs from after the
    // command to the byte before the last, and -1 means no command yet.
    void buffersReadWithinTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<bool>("isLong");
        QTest::addColumn<bool>("hasHeader");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("data");

        QTest::newRow("empty") << QByteArray() << true << false << false << -1 << QByteArray();
        QTest::newRow("start byte") << hex("02") << true << false << false << -1 << QByteArray();
        // Two bytes complete a short header, though no command is readable yet.
        QTest::newRow("short header")
            << hex("02 05") << true << false << true << -1 << QByteArray();
        QTest::newRow("short, length 0")
            << hex("02 00 10") << true << false << true << -1 << QByteArray();
        QTest::newRow("short, length 1")
            << hex("02 01 10") << true << false << true << -1 << QByteArray();
        // Byte 2 of an empty payload's frame is its checksum, not a command.
        QTest::newRow("short, empty payload")
            << hex("02 02 04") << true << false << true << -1 << QByteArray();
        QTest::newRow("short, command only")
            << hex("02 03 10 15") << true << false << true << 16 << QByteArray();
        QTest::newRow("short") << hex("02 05 10 01 02 1A") << true << false << true << 16
                               << hex("01 02");
        QTest::newRow("short, high command")
            << hex("02 04 C8 80 4E") << true << false << true << 200 << hex("80");
        // FF in byte 1 marks a long frame as soon as it arrives; its header needs all four bytes.
        QTest::newRow("long, marker only")
            << hex("02 FF") << true << true << false << -1 << QByteArray();
        QTest::newRow("long, half length")
            << hex("02 FF 00") << true << true << false << -1 << QByteArray();
        QTest::newRow("long header")
            << hex("02 FF 00 06") << true << true << true << -1 << QByteArray();
        QTest::newRow("long, cut at command")
            << hex("02 FF 00 06 10") << true << true << true << -1 << QByteArray();
        QTest::newRow("long, command only")
            << hex("02 FF 00 05 10 CC") << true << true << true << 16 << QByteArray();
        QTest::newRow("long") << hex("02 FF 00 07 10 AA BB CC") << true << true << true << 16
                              << hex("AA BB");
        // Unframed buffers read the command from byte 0 and take every byte as data, yet
        // isLongMessage and hasReceivedHeader still follow byte 1, so 02 FF counts as a long frame
        // without its header.
        QTest::newRow("unframed, empty")
            << QByteArray() << false << false << false << -1 << QByteArray();
        QTest::newRow("unframed") << hex("C8 01 00 00 38") << false << false << true << 200
                                  << hex("C8 01 00 00 38");
        QTest::newRow("unframed, marker-like")
            << hex("02 FF") << false << true << false << 2 << hex("02 FF");
    }

    void buffersReadWithinTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, framed);
        VexoByteBuffer buffer(framed);
        buffer.addAll(bytes);
        QCOMPARE(buffer.bytes(), bytes);
        QTEST(buffer.isLongMessage(), "isLong");
        QTEST(buffer.hasReceivedHeader(), "hasHeader");
        QTEST(buffer.command(), "command");
        QTEST(buffer.data().toByteArray(), "data");
    }

    // Mixes single adds with addAll; length 6 announces seven bytes, but all eight are kept and
    // data stops before the last one, 33.
    void buffersGrowByteByByteAndClear() {
        VexoByteBuffer buffer;
        for (int b : {0x02, 0xFF, 0x00, 0x06, 0x10, 0x80})
            buffer.add(std::uint8_t(b));
        buffer.addAll(hex("7F 33"));
        QCOMPARE(buffer.bytes(), hex("02 FF 00 06 10 80 7F 33"));
        QCOMPARE(buffer.command(), 16);
        QCOMPARE(buffer.data().toByteArray(), hex("80 7F"));

        // clear empties the bytes but keeps the framed flag, so the next frame is read from its
        // own start.
        buffer.clear();
        QCOMPARE(buffer.size(), 0);
        QVERIFY(buffer.framed());
        QCOMPARE(buffer.command(), -1);
        buffer.addAll(hex("02 03 11 16"));
        QCOMPARE(buffer.command(), 17);
        QCOMPARE(buffer.bytes(), hex("02 03 11 16"));
    }

    void addsItsOwnBytes() {
        // Growing moves the storage; the copy must not read from the old one.
        const QByteArray start = countingPayload(4096);
        VexoByteBuffer buffer(false);
        buffer.addAll(start);
        buffer.addAll(buffer.bytes());
        QCOMPARE(buffer.bytes(), start + start);
    }

    // A frame takes length + 1 bytes, but at least 3 for a short frame and 6 for a long one, as
    // the length 0, length 1 and long length 0 rows show; bytes outside a frame are dropped up to
    // the next 02.
    void cutsFramesFromTheStream_data() {
        QTest::addColumn<QList<QByteArray>>("reads");
        // Frames delivered once each read has been fed, counted from the start.
        QTest::addColumn<QList<int>>("deliveredAfter");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QList<QByteArray>>("data");
        QTest::addColumn<bool>("endsInFrame");

        // 00 FF 17 come before any 02 and are skipped.
        QTest::newRow("noise before the start byte")
            << QList{hex("00 FF 17 02 03 10 15")} << QList{1} << QList{hex("02 03 10 15")}
            << QList{16} << QList{QByteArray()} << false;
        QTest::newRow("noise between and after frames")
            << QList{hex("AA 02 03 10 15 55 FF 02 04 10 07 1D 99")} << QList{2}
            << QList{hex("02 03 10 15"), hex("02 04 10 07 1D")} << QList{16, 16}
            << QList{QByteArray(), hex("07")} << false;
        QTest::newRow("two frames in one read, in order")
            << QList{hex("02 03 10 15 02 04 C8 01 CF")} << QList{2}
            << QList{hex("02 03 10 15"), hex("02 04 C8 01 CF")} << QList{16, 200}
            << QList{QByteArray(), hex("01")} << false;
        // The 0x02 at the start of the second read is payload, not a new frame.
        QTest::newRow("split over two reads")
            << QList{hex("02 05 10 01"), hex("02 1A")} << QList{0, 1}
            << QList{hex("02 05 10 01 02 1A")} << QList{16} << QList{hex("01 02")} << false;
        QTest::newRow("one byte per read")
            << QList{hex("02"), hex("05"), hex("10"), hex("01"), hex("02"), hex("1A")}
            << QList{0, 0, 0, 0, 0, 1} << QList{hex("02 05 10 01 02 1A")} << QList{16}
            << QList{hex("01 02")} << false;
        QTest::newRow("frame ends a read, next begins the next")
            << QList{hex("02 03 10 15 02"), hex("03 11 16")} << QList{1, 2}
            << QList{hex("02 03 10 15"), hex("02 03 11 16")} << QList{16, 17}
            << QList{QByteArray(), QByteArray()} << false;
        // The cutter does not check the checksum: 2 + 4 + 0x10 + 7 = 0x1D, yet the frame ending in
        // 00 is still delivered.
        QTest::newRow("corrupted checksum is delivered")
            << QList{hex("02 04 10 07 00")} << QList{1} << QList{hex("02 04 10 07 00")} << QList{16}
            << QList{hex("07")} << false;
        // 02 05 asks for six bytes and only four arrive, so nothing is delivered and the cutter
        // stays in the frame.
        QTest::newRow("incomplete frame waits")
            << QList{hex("02 05 10"), hex("01")} << QList{0, 0} << QList<QByteArray>()
            << QList<int>() << QList<QByteArray>() << true;
        // A length byte smaller than the frame hands it on early; the rest is
        // skipped up to the next start byte.
        QTest::newRow("length too small")
            << QList{hex("02 03 10 01 05 06 07 02 03 10 15")} << QList{2}
            << QList{hex("02 03 10 01"), hex("02 03 10 15")} << QList{16, 16}
            << QList{QByteArray(), QByteArray()} << false;
        QTest::newRow("length too small, rest holds a start byte")
            << QList{hex("02 03 10 01 02 03 11 16")} << QList{2}
            << QList{hex("02 03 10 01"), hex("02 03 11 16")} << QList{16, 17}
            << QList{QByteArray(), QByteArray()} << false;
        // Length 0 still takes three bytes, AA is then noise; the delivered frame has no command,
        // so -1 is recorded.
        QTest::newRow("length 0") << QList{hex("02 00 10 AA 02 03 10 15")} << QList{2}
                                  << QList{hex("02 00 10"), hex("02 03 10 15")} << QList{-1, 16}
                                  << QList{QByteArray(), QByteArray()} << false;
        QTest::newRow("length 1") << QList{hex("02 01 10 AA")} << QList{1} << QList{hex("02 01 10")}
                                  << QList{-1} << QList{QByteArray()} << false;
        QTest::newRow("empty payload")
            << QList{hex("02 02 04")} << QList{1} << QList{hex("02 02 04")} << QList{-1}
            << QList{QByteArray()} << false;
        // The read ends between the two length bytes; the cutter must keep the first one across
        // reads.
        QTest::newRow("long, split in its header")
            << QList{hex("02 FF 00"), hex("07 10 AA BB"), hex("CC")} << QList{0, 0, 1}
            << QList{hex("02 FF 00 07 10 AA BB CC")} << QList{16} << QList{hex("AA BB")} << false;
        QTest::newRow("long, length 0 still takes six bytes")
            << QList{hex("02 FF 00 00 10 CC 02 03 10 15")} << QList{2}
            << QList{hex("02 FF 00 00 10 CC"), hex("02 03 10 15")} << QList{16, 16}
            << QList{QByteArray(), QByteArray()} << false;
        QTest::newRow("long, length too small")
            << QList{hex("02 FF 00 02 10 AA 55 02 03 10 15")} << QList{2}
            << QList{hex("02 FF 00 02 10 AA"), hex("02 03 10 15")} << QList{16, 16}
            << QList{QByteArray(), QByteArray()} << false;

        const QByteArray payload = countingPayload(250);
        const QByteArray longFrame = bytesOf({hex("02 FF 00 FE"), payload, hex("5A")});
        // Length 0xFE = 254 means 255 bytes; the first read brings 254, so delivery waits for the
        // checksum in the second. The command is the payload's first byte, 0x10.
        QTest::newRow("long, delivered with its last byte")
            << QList{longFrame.first(254), longFrame.last(1)} << QList{0, 1} << QList{longFrame}
            << QList{0x10} << QList{payload.sliced(1)} << false;

        // Length FF FF = 65535 means 65536 bytes: the four header bytes and 65532 more. The ten
        // 0x01 bytes after it hold no 02 and are dropped, so the buffer ends empty; data is 65536
        // - 6 = 65530 bytes.
        const QByteArray largest = bytesOf({hex("02 FF FF FF"), QByteArray(65532, '\0')});
        QTest::newRow("long, largest length")
            << QList{largest.first(40000), largest.sliced(40000) + QByteArray(10, '\x01')}
            << QList{0, 1} << QList{largest} << QList{0} << QList{QByteArray(65530, '\0')} << false;
    }

    // Checks the delivered count after every read, so a frame handed on too early or too late
    // fails at that read.
    void cutsFramesFromTheStream() {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<int>, deliveredAfter);
        QFETCH(bool, endsInFrame);

        Collector collector;
        for (qsizetype i = 0; i < reads.size(); ++i) {
            collector.cutter.feed(reads[i]);
            QCOMPARE(collector.frames.size(), deliveredAfter[i]);
        }
        QTEST(collector.frames, "frames");
        QTEST(collector.commands, "commands");
        QTEST(collector.data, "data");
        QCOMPARE(collector.cutter.inFrame(), endsInFrame);
        // Outside a frame the cutter must keep no bytes, noise included.
        if (!endsInFrame)
            QCOMPARE(collector.cutter.buffer().size(), 0);
    }

    // Whatever the read size, what wrapMessage wrote comes back as command
    // plus data, the largest frames included.
    void readsBackWrittenFrames_data() {
        QTest::addColumn<qsizetype>("readSize");
        QTest::newRow("1 byte") << qsizetype(1);
        QTest::newRow("7 bytes") << qsizetype(7);
        QTest::newRow("1 KiB") << qsizetype(1024);
        QTest::newRow("all at once") << qsizetype(1 << 20);
    }

    void readsBackWrittenFrames() {
        QFETCH(qsizetype, readSize);
        QList<QByteArray> payloads;
        // Starting the counting payload at its size gives each payload a different first byte, its
        // command: 250 gives 0xFA.
        for (qsizetype size : {1, 2, 3, 248, 249, 250, 251, 1000, 65531})
            payloads.append(countingPayload(size, int(size)));

        QByteArray stream("\x00\xFF", 2);
        for (const auto &payload : payloads)
            stream += wrapMessage(payload);

        Collector collector;
        // The last read is cut to what remains; with 1 << 20 the whole stream goes in one read,
        // and the leading 00 FF must be skipped as noise.
        for (qsizetype at = 0; at < stream.size(); at += readSize)
            collector.cutter.feed(
                QByteArrayView(stream).sliced(at, qMin(readSize, stream.size() - at)));

        QCOMPARE(collector.frames.size(), payloads.size());
        for (qsizetype i = 0; i < payloads.size(); ++i) {
            // The uint8_t cast turns a char such as 0xFA into 250 instead of a negative int,
            // matching what command() reports.
            QCOMPARE(collector.commands[i], int(std::uint8_t(payloads[i][0])));
            QCOMPARE(collector.data[i], payloads[i].sliced(1));
        }
        QVERIFY(!collector.cutter.inFrame());
    }

    void resetDropsAPartialFrame() {
        Collector collector;
        // 02 05 asks for six bytes and four are held, so the cutter is left mid-frame.
        collector.cutter.feed(hex("02 05 10 01"));
        QVERIFY(collector.cutter.inFrame());
        collector.cutter.reset();
        QVERIFY(!collector.cutter.inFrame());
        // Without the reset "07 02" would complete the old frame.
        collector.cutter.feed(hex("07 02 03 10 15"));
        QCOMPARE(collector.frames, QList{hex("02 03 10 15")});
    }

    // The sink throws on the first frame only; feed passes the exception on, but the cutter must
    // already have left the frame and emptied its buffer.
    void aThrowingSinkLeavesTheCutterPastTheFrame() {
        QList<QByteArray> seen;
        bool fail = true;
        VexoFrameCutter cutter([&](const VexoByteBuffer &frame) {
            seen.append(frame.bytes());
            if (fail)
                throw std::runtime_error("handler failed");
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, cutter.feed(hex("02 04 10 07 1D")));
        QVERIFY(!cutter.inFrame());
        QCOMPARE(cutter.buffer().size(), 0);

        fail = false;
        // Starts clean after the throw, so both frames reach the sink in order.
        cutter.feed(hex("02 03 11 16"));
        QCOMPARE(seen, (QList{hex("02 04 10 07 1D"), hex("02 03 11 16")}));
    }
};

QTEST_GUILESS_MAIN(TestFrameCodec)
#include "tst_frame_codec.moc"
