// Decoding plus parsing of a generated configuration of 2,000 functions,
// next to a bare QXmlStreamReader pass over the same decoded text (the floor).

#include "generated_configuration.h"
#include "protocol/src/api/configuration_file.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

constexpr int functionCount = 2000;

const QByteArray &file() {
    // Built once on the first call and shared by all four benchmarks, so generating the XML and
    // wrapping it as a file stays outside every timed loop.
    static const QByteArray bytes =
        generatedconfiguration::guiFile(generatedconfiguration::xml(functionCount));
    return bytes;
}

void BM_DecodeAndParse(benchmark::State &state) {
    const QByteArray &bytes = file();
    for (auto _ : state) {
        const ParsedXML parsed = parseDecodedXML(decodeXMLBytes(bytes));
        // A parse that loses functions would look faster, so a count other than the 2,000
        // generated marks the run as an error.
        if (parsed.functions.size() != functionCount)
            state.SkipWithError("wrong number of functions");
        benchmark::DoNotOptimize(parsed.functions.constData());
    }
    // Throughput is counted in encoded file bytes, so this and BM_Decode can be compared directly.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeAndParse)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State &state) {
    const QByteArray &bytes = file();
    for (auto _ : state) {
        const QString text = decodeXMLBytes(bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State &state) {
    // Decoded once before the loop, so only the parse is timed.
    const QString text = decodeXMLBytes(file());
    for (auto _ : state) {
        const ParsedXML parsed = parseDecodedXML(text);
        benchmark::DoNotOptimize(parsed.functions.constData());
    }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// The floor: every token read, nothing looked at.
void BM_BareReaderPass(benchmark::State &state) {
    const QString text = decodeXMLBytes(file());
    for (auto _ : state) {
        QXmlStreamReader reader(text);
        qint64 tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        // On malformed input the reader stops early at an error, which would make the floor look
        // too fast.
        if (reader.hasError())
            state.SkipWithError("the generated document is malformed");
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_BareReaderPass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
