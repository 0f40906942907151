// The entry of the game library: the services the screens expect to be ready come first, then
// the root of the UI. The first frame of the menu therefore already has every card picture
// decoded and the sound switch read.

#include "app_entry.h"

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "services/card_artwork.h"
#include "services/game_audio.h"
#include "services/game_fonts.h"
#include "tavumo_app.h"
#include "widgets/felt_texture.h"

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

    // The card pictures decode on worker threads while this thread registers the fonts; the
    // decoders have both cores to themselves.
    const QFuture<void> artwork = CardArtwork::load();
    // The fonts live beside the card pictures, in the "data" folder next to the executable.
    GameFonts::registerAll(CardArtwork::assetRoot());
    waitFor(artwork);
    // The menu's cloth is the costliest part of its first frame: a worker draws it for the
    // window's first size while this thread builds the menu, and the menu takes it from there.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        FeltTexture::prepare(kWindowSize, screen->devicePixelRatio());
    }
    waitFor(GameAudio::instance().initialize());
    return createRoot();
}
