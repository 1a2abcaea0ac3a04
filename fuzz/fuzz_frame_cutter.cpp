// Feeds arbitrary bytes, cut into arbitrary reads, to the frame cutter and
// reads every frame it hands on. The frames must equal those of a plain
// byte-by-byte reading of the same stream, whatever the read sizes. The same
// reads also go to a connection's reader, whose events must match the frames.

#include "protocol/src/connection/incoming/vexo_reader.h"
#include "protocol/src/connection/utils/vexo_byte_buffer.h"
#include "protocol/src/connection/utils/vexo_frame_cutter.h"
#include "protocol/src/models/function_type.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The cutting rule stated one byte at a time, as the oracle.
std::vector<QByteArray> cutByteByByte(QByteArrayView stream) {
    std::vector<QByteArray> frames;
    VexoByteBuffer buffer;
    bool inFrame = false;
    for (char c : stream) {
        const auto b = std::uint8_t(c);
        if (!inFrame) {
            if (b == 0x02) {
                inFrame = true;
                buffer.add(b);
            }
            continue;
        }
        buffer.add(b);
        const qsizetype size = buffer.size();
        if (!buffer.hasReceivedHeader())
            continue;
        const QByteArray &bytes = buffer.bytes();
        bool complete = false;
        if (!buffer.isLongMessage()) {
            complete = size >= 3 && size > std::uint8_t(bytes[1]);
        } else {
            const int length = (std::uint8_t(bytes[2]) << 8) | std::uint8_t(bytes[3]);
            complete = size >= 6 && size > length;
        }
        if (complete) {
            frames.push_back(bytes);
            buffer.clear();
            inFrame = false;
        }
    }
    return frames;
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Reads what a consumer of the frame would read.
void readFrame(const VexoByteBuffer &frame) {
    check(frame.size() >= 3 && frame.size() <= 0xFFFF + 1);
    const int command = frame.command();
    check(command >= -1 && command <= 255);
    const QByteArrayView data = frame.data();
    const char *begin = frame.bytes().constData();
    check(data.isEmpty() ||
          (data.data() >= begin && data.data() + data.size() <= begin + frame.size() - 1));
    // Copying touches every byte, so the sanitizer sees any read out of range.
    check(data.toByteArray().size() == data.size());
}

// The report events a reader owes for these frames: one for every report
// frame whose address can be read and names a known function type.
std::vector<int> expectedReports(const std::vector<QByteArray> &frames) {
    std::vector<int> ids;
    for (const QByteArray &bytes : frames) {
        const VexoByteBuffer frame(bytes, true);
        const QByteArrayView data = frame.data();
        if (frame.command() != 16 || data.size() < 5)
            continue;
        const VexoAddress address{std::uint8_t(data[0]), std::uint8_t(data[1]),
                                  (std::uint8_t(data[2]) << 8) | std::uint8_t(data[3])};
        if (functionTypeFromNumber(address.vexoFunctionType))
            ids.push_back(address.id());
    }
    return ids;
}

void checkReaderEvents(const std::vector<ConnectionEvent> &events, size_t reads,
                       const std::vector<QByteArray> &frames) {
    size_t messages = 0;
    size_t accepted = 0;
    std::vector<int> reports;
    for (const ConnectionEvent &event : events) {
        if (std::holds_alternative<ConnectionLocalMessageReceived>(event)) {
            ++messages;
        } else if (const auto *a = std::get_if<ConnectionAccepted>(&event)) {
            check(a->type == ConnectionType::local);
            ++accepted;
        } else if (const auto *r = std::get_if<ConnectionReportReceived>(&event)) {
            check(!r->report || (r->report->address() == r->address && r->report->status() >= 0 &&
                                 r->report->status() <= 255));
            reports.push_back(r->address.id());
        } else {
            check(false);
        }
    }
    check(messages == reads);
    check(accepted == (frames.empty() ? 0 : 1));
    check(reports == expectedReports(frames));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // The reader hands objects to its handlers through the event queue.
    static QCoreApplication app(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *input, size_t size) {
    FuzzedDataProvider provider(input, size);
    // Read sizes come from the front of the input, the stream is the rest.
    const std::vector<std::uint8_t> readSizes =
        provider.ConsumeBytes<std::uint8_t>(provider.ConsumeIntegralInRange<size_t>(0, 16));
    const std::vector<char> stream = provider.ConsumeRemainingBytes<char>();
    const QByteArrayView all(stream.data(), qsizetype(stream.size()));

    std::vector<QByteArray> frames;
    VexoFrameCutter cutter([&](const VexoByteBuffer &frame) {
        check(frame.framed());
        readFrame(frame);
        frames.push_back(frame.bytes());
    });
    std::vector<ConnectionEvent> events;
    VexoReader reader([&](ConnectionEvent event) { events.push_back(std::move(event)); });
    qsizetype at = 0;
    size_t reads = 0;
    for (size_t i = 0; at < all.size(); ++i) {
        const qsizetype readSize =
            readSizes.empty() ? all.size() : qsizetype(readSizes[i % readSizes.size()]) + 1;
        const qsizetype take = std::min(readSize, all.size() - at);
        cutter.feed(all.sliced(at, take));
        reader.handleLocalMessage(all.sliced(at, take));
        ++reads;
        at += take;
        check(cutter.buffer().size() <= 0xFFFF + 1);
    }

    check(frames == cutByteByByte(all));
    QCoreApplication::sendPostedEvents();
    checkReaderEvents(events, reads, frames);
    return 0;
}
