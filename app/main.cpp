// The entry of the game library: what the first screen shows comes first, then the root of
// the UI. The order is artwork, audio, UI, as far as each screen needs it: the menu's first
// frame waits for the three cards of its fan and the sound switch; the rest of the deck decodes
// on a worker after that frame, and a table waits for the whole deck before it deals.

#include "app_entry.h"

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "screens/card_fan.h"
#include "services/card_artwork.h"
#include "services/game_audio.h"
#include "services/game_fonts.h"
#include "tavumo_app.h"
#include "widgets/felt_texture.h"
#include "widgets/tavumo_logo.h"

namespace {

// Runs the event loop until the task is done: the services complete their work through it.
void waitFor(const QFuture<void>& task) {
    if (task.isFinished()) return;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(task);
    if (!task.isFinished()) loop.exec();
}

QWidget* createRoot() {
    return new tavumo::TavumoApp;
}

}  // namespace

extern "C" Q_DECL_EXPORT QWidget* tavumoAppMain(int argc, const char* const* utf8Args) {
    Q_UNUSED(argc);
    Q_UNUSED(utf8Args);
    using namespace tavumo;

    // The fan's cards decode first, on the artwork's worker, while this thread registers the
    // fonts; the other pictures follow them in the background. The logo and the tile of the menu's
    // cloth at the screen's pixel ratio are made meanwhile on a worker of their own, and the
    // menu takes them from there.
    QStringList fan;
    for (const PlayingCard& card : CardFan::cards()) fan << CardArtwork::pathFor(card);
    const QFuture<void> artwork = CardArtwork::loadFirst(fan);
    TavumoLogo::prepare();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        FeltTexture::prepare(screen->devicePixelRatio());
    }
    // The fonts live beside the card pictures, in the "data" folder next to the executable.
    GameFonts::registerAll(CardArtwork::assetRoot());
    waitFor(artwork);
    // The sound switch is read now; the sound library opens on the worker after the pictures.
    waitFor(GameAudio::instance().initialize());
    return createRoot();
}
