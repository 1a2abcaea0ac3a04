// Cutting speed of the TCP frame cutter over a stream of report frames, next
// to a bare memchr scan of the same bytes for the start byte (the floor).

#include "protocol/src/connection/utils/kmr_message_converter.h"
#include "protocol/src/connection/utils/vexo_frame_cutter.h"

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
