#include "services/qt_sound_player.h"

#include <QFileInfo>
#include <QUrl>

namespace tavumo {

QtSoundPlayer::QtSoundPlayer() {
    // Played once per start; the sample stays loaded for the next one.
    effect_.setLoopCount(1);
}

void QtSoundPlayer::setVolume(double volume) {
    effect_.setVolume(static_cast<float>(volume));
}

// The effect decodes its file on a loader thread and reports Ready or Error later. Nothing
// waits for that: a start before Ready is queued by the effect itself, and a file that turns
// out to be broken simply stays silent. Only a file that is not there at all is refused here.
QFuture<bool> QtSoundPlayer::setSource(const QString& filePath) {
    if (!QFileInfo(filePath).isFile()) return QtFuture::makeReadyFuture(false);
    effect_.setSource(QUrl::fromLocalFile(filePath));
    return QtFuture::makeReadyFuture(!failed());
}

// A QSoundEffect always plays from the beginning, restarting if it is still sounding.
QFuture<bool> QtSoundPlayer::seekToStart() {
    return QtFuture::makeReadyFuture(!failed());
}

QFuture<bool> QtSoundPlayer::start() {
    if (failed()) return QtFuture::makeReadyFuture(false);
    effect_.play();
    return QtFuture::makeReadyFuture(true);
}

QFuture<bool> QtSoundPlayer::stop() {
    effect_.stop();
    return QtFuture::makeReadyFuture(true);
}

bool QtSoundPlayer::failed() const {
    return effect_.status() == QSoundEffect::Error;
}

SoundPlayerFactory QtSoundPlayer::factory() {
    return [] { return std::make_unique<QtSoundPlayer>(); };
}

}  // namespace tavumo
