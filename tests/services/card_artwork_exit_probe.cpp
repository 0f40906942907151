// The game's start-up and exit as far as the card artwork goes: decodes the deck from the given
// data folder and leaves, either after the load completed or at once while the decoders are
// still at work (a window closed during start-up). Exits with 0; a crash or a sanitizer report
// at exit is the fault.
//
//   card_artwork_exit_probe <data folder> <finish|leave-early>

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

#include "services/card_artwork.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <finish|leave-early>\n", argv[0]);
        return 2;
    }
    tavumo::CardArtwork::setAssetRoot(args.at(1));
    const QFuture<void> load = tavumo::CardArtwork::load();
    if (args.at(2) == QLatin1String("finish")) {
        while (!load.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!tavumo::CardArtwork::image(tavumo::CardArtwork::kBackPath)) return 3;
    } else {
        QCoreApplication::processEvents();  // a few pictures come back, most are still decoding
    }
    return 0;
}
