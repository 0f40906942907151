#include "services/qt_sound_player.h"

#include "services/sound_reports.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>

namespace tavumo {

namespace {

// ---- whether anything can sound -------------------------------------------------------------

// Whether anything can play sound. Without a sound server Qt's sound system complains once as
// it looks, and every effect once more as it loads; instead the look happens here, once, with
// its complaint held back, and no effect loads at all.
QtMessageHandler handlerBeforeLook = nullptr;
void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) handlerBeforeLook(type, context, text);
}

bool soundCanPlay() {
    handlerBeforeLook = qInstallMessageHandler(holdBack);
    const bool any = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(handlerBeforeLook);
    if (!any) reportNothingCanSound();
    return any;
}

}  // namespace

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
    if (!QFileInfo(filePath).isFile()) {
        reportMissingSoundFolder(filePath);
        return QtFuture::makeReadyFuture(false);
    }
    if (asksForOutput_) {
        static const bool canPlay = soundCanPlay();
        if (!canPlay) return QtFuture::makeReadyFuture(false);
    }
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
    return [] {
        auto player = std::make_unique<QtSoundPlayer>();
        player->asksForOutput_ = true;
        return player;
    };
}

}  // namespace tavumo
