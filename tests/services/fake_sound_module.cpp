// A sound library for the tests: it makes players that only write down what they were asked
// ("load lose", "start lose") in a log the test reads through fakeSoundLog.

#include <QFuture>
#include <QStringList>

#include "services/sound_module.h"

namespace {

QStringList& log() {
    static QStringList calls;
    return calls;
}

class LoggingPlayer final : public tavumo::SoundPlayer {
public:
    void setVolume(double) override {}
    QFuture<bool> setSource(const QString& filePath) override {
        name_ = filePath.section(u'/', -1).section(u'.', 0, 0);
        return call(QStringLiteral("load"));
    }
    QFuture<bool> seekToStart() override { return QtFuture::makeReadyFuture(true); }
    QFuture<bool> start() override { return call(QStringLiteral("start")); }
    QFuture<bool> stop() override { return QtFuture::makeReadyFuture(true); }

private:
    QFuture<bool> call(const QString& what) {
        log().append(what + u' ' + name_);
        return QtFuture::makeReadyFuture(true);
    }
    QString name_;
};

}  // namespace

extern "C" Q_DECL_EXPORT tavumo::SoundPlayer* tavumoNewSoundPlayer() {
    return new LoggingPlayer;
}

extern "C" Q_DECL_EXPORT QStringList* fakeSoundLog() {
    return &log();
}
