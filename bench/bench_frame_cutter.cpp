// Cutting speed of the TCP frame cutter over a stream of report frames, next
// to a bare memchr scan of the same bytes for the start byte (the floor), and
// cutting plus reading each frame into its typed report.

#include "protocol/src/connection/utils/kmr_message_converter.h"
#include "protocol/src/connection/utils/vexo_frame_cutter.h"
#include "protocol/src/models/reports/report_factory.h"

#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

constexpr qsizetype streamSize = qsizetype(64) << 20;
constexpr qsizetype readSize = 1024;

struct Stream {
    QByteArray bytes;
    qsizetype frames = 0;
};

// Report frames (command 16) of varied sizes: mostly small, some medium, a
// few long ones; payload bytes are random, so 0x02 and 0xFF occur inside.
const Stream &reportStream() {
    static const Stream stream = [] {
        Stream s;
        s.bytes.reserve(streamSize + 4096);
        std::mt19937 random(20240611);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> percent(0, 99);
        QByteArray payload;
        while (s.bytes.size() < streamSize) {
            const int kind = percent(random);
            const int size = kind < 90   ? std::uniform_int_distribution<int>(6, 40)(random)
                             : kind < 98 ? std::uniform_int_distribution<int>(41, 249)(random)
                                         : std::uniform_int_distribution<int>(250, 2000)(random);
            payload.resize(size);
            payload[0] = char(16);
            for (int i = 1; i < size; ++i)
                payload[i] = char(byte(random));
            s.bytes += wrapMessage(payload);
            ++s.frames;
        }
        return s;
    }();
    return stream;
}

void BM_CutReportFrames(benchmark::State &state) {
    const Stream &stream = reportStream();
    const QByteArrayView all(stream.bytes);
    qsizetype frames = 0;
    for (auto _ : state) {
        qsizetype commands = 0;
        VexoFrameCutter cutter([&](const VexoByteBuffer &frame) {
            commands += frame.command();
            benchmark::DoNotOptimize(frame.data().data());
            ++frames;
        });
        for (qsizetype at = 0; at < all.size(); at += readSize)
            cutter.feed(all.sliced(at, std::min(readSize, all.size() - at)));
        benchmark::DoNotOptimize(commands);
    }
    if (frames != stream.frames * qsizetype(state.iterations()))
        state.SkipWithError("frames lost");
    state.SetBytesProcessed(int64_t(state.iterations()) * all.size());
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CutReportFrames)->Unit(benchmark::kMillisecond);

// Report frames as central units send them: address, status 0 and a body
// that reads, for a mix of relays, dimmers, motors, sensors, colour lights
// and audio zones.
const Stream &typedReportStream() {
    static const Stream stream = [] {
        // centralUnit, type, load, status, body
        const QByteArray bodies[] = {
            QByteArray::fromHex("01 01 0003 00 FF"),                  // relay
            QByteArray::fromHex("01 01 0004 00 00"),                  // relay
            QByteArray::fromHex("01 02 0005 00 28"),                  // dimmer
            QByteArray::fromHex("01 08 0006 00 FF"),                  // mood
            QByteArray::fromHex("01 06 0007 00 02 FF 12 1E 3C 01F4"), // motor
            QByteArray::fromHex("01 14 0008 00 0B81 0B86 0102 0304 05 1A 5F 61 01 EE 08 EE"),
            QByteArray::fromHex("01 14 0009 00 0B81 0B86 0102 0304 05 1A 5F 61 01 EE 08 EE 1234"),
            QByteArray::fromHex("01 D9 000A 00 FF 80 01"),          // rgb
            QByteArray::fromHex("01 DC 000B 00 0A8C 1964 0BB8 64"), // tunable white
            QByteArray::fromHex(
                "01 1F 000C 00 28 32 00" // audio
                "0A 526164696F2046756E6B 0B 4D6F726E696E67204A617A 06 417274697374"),
        };
        Stream s;
        s.bytes.reserve(streamSize + 4096);
        std::mt19937 random(20240612);
        std::uniform_int_distribution<int> pick(0, int(std::size(bodies)) - 1);
        QByteArray payload;
        while (s.bytes.size() < streamSize) {
            payload = char(16) + bodies[pick(random)];
            s.bytes += wrapMessage(payload);
            ++s.frames;
        }
        return s;
    }();
    return stream;
}

void BM_CutAndReadReportFrames(benchmark::State &state) {
    // One diagnostic line per motor report would measure the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("fenwa.reports.debug=false"));
    const Stream &stream = typedReportStream();
    const QByteArrayView all(stream.bytes);
    qsizetype reports = 0;
    for (auto _ : state) {
        qsizetype active = 0;
        VexoFrameCutter cutter([&](const VexoByteBuffer &frame) {
            ByteReader reader(frame.data());
            VexoAddress address;
            address.centralUnit = reader.u8();
            address.vexoFunctionType = reader.u8();
            address.load = reader.u16();
            const int status = reader.u8();
            const auto report = ReportFactory::read(address, status, reader);
            active += report->active();
            ++reports;
        });
        for (qsizetype at = 0; at < all.size(); at += readSize)
            cutter.feed(all.sliced(at, std::min(readSize, all.size() - at)));
        benchmark::DoNotOptimize(active);
    }
    if (reports != stream.frames * qsizetype(state.iterations()))
        state.SkipWithError("reports lost");
    state.SetBytesProcessed(int64_t(state.iterations()) * all.size());
    state.counters["frames/s"] = benchmark::Counter(double(reports), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CutAndReadReportFrames)->Unit(benchmark::kMillisecond);

void BM_ScanForStartBytes(benchmark::State &state) {
    const Stream &stream = reportStream();
    const char *const begin = stream.bytes.constData();
    const char *const end = begin + stream.bytes.size();
    for (auto _ : state) {
        qsizetype found = 0;
        for (const char *p = begin;
             (p = static_cast<const char *>(std::memchr(p, 0x02, size_t(end - p)))); ++p)
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.bytes.size());
}
BENCHMARK(BM_ScanForStartBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
