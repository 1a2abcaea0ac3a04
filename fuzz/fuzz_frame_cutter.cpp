// Feeds arbitrary bytes, cut into arbitrary reads, to the frame cutter and
// reads every frame it hands on. The frames must equal those of a plain
// byte-by-byte reading of the same stream, whatever the read sizes.

#include "protocol/src/connection/utils/vexo_byte_buffer.h"
#include "protocol/src/connection/utils/vexo_frame_cutter.h"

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

} // namespace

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
    qsizetype at = 0;
    for (size_t i = 0; at < all.size(); ++i) {
        const qsizetype readSize =
            readSizes.empty() ? all.size() : qsizetype(readSizes[i % readSizes.size()]) + 1;
        const qsizetype take = std::min(readSize, all.size() - at);
        cutter.feed(all.sliced(at, take));
        at += take;
        check(cutter.buffer().size() <= 0xFFFF + 1);
    }

    check(frames == cutByteByByte(all));
    return 0;
}
