// Decoding the deck at start-up: the artwork cache's load (six files in flight on the decoder
// pool, each read straight from its file, images handed to the UI thread) against the same 55
// files decoded the same way back to back on the calling thread into a table of its own. Counter
// "decoded_bytes" is what the cache holds afterwards.
//
//   bench_card_artwork [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

#include "services/card_artwork.h"

namespace {

using tavumo::CardArtwork;

const QString kDataRoot = QStringLiteral(TAVUMO_BENCH_DATA_DIR);

void waitFor(const QFuture<void>& future) {
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void BM_CardArtworkLoad(benchmark::State& state) {
    CardArtwork::setAssetRoot(kDataRoot);
    qsizetype bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CardArtwork::resetForTesting();
        state.ResumeTiming();
        waitFor(CardArtwork::load());
        bytes = CardArtwork::decodedBytes();
    }
    if (!CardArtwork::image(CardArtwork::kBackPath)) state.SkipWithError("the deck did not decode");
    state.counters["decoded_bytes"] = double(bytes);
    state.counters["decoded_MiB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CardArtworkLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeDeckSequentially(benchmark::State& state) {
    const QStringList paths = CardArtwork::deckPaths();
    const QDir root(kDataRoot);
    // Kept like the cache keeps them: holding 19 MB of fresh pictures is part of the cost.
    QHash<QString, QImage> images;
    qsizetype bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        images.clear();
        bytes = 0;
        state.ResumeTiming();
        for (const QString& path : paths) {
            QImageReader reader(root.filePath(path), "png");
            const QImage image = reader.read();
            if (image.isNull()) {
                state.SkipWithError("a card file is missing or broken");
                return;
            }
            bytes += image.sizeInBytes();
            images.insert(path, image);
        }
    }
    state.counters["decoded_bytes"] = double(bytes);
    state.counters["decoded_MiB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DecodeDeckSequentially)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
