// Plays one cue through the game's own GameAudio instance, on QSoundEffect and the stored sound
// switch, and lets it ring out in full. real_audio_test.sh runs it against a private sound
// server and measures what the server really received.
//
//   real_audio_probe <folder holding assets/> <cue>
//
// Exits 0 once the cue has had time to sound, 2 on bad arguments, 3 when the playback never
// got going (the game would be hanging on its sound).

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include "services/game_audio.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: real_audio_probe <asset root> <cue>\n");
        return 2;
    }
    const QString cue = QString::fromLocal8Bit(argv[2]);
    const auto* found = std::find_if(
        tavumo::kAllGameSounds.begin(), tavumo::kAllGameSounds.end(),
        [&](tavumo::GameSound s) { return QLatin1String(tavumo::gameSoundName(s)) == cue; });
    if (found == tavumo::kAllGameSounds.end()) {
        std::fprintf(stderr, "real_audio_probe: no cue named %s\n", argv[2]);
        return 2;
    }

    tavumo::GameAudio& audio = tavumo::GameAudio::instance();
    audio.setAssetRoot(QString::fromLocal8Bit(argv[1]));
    audio.initialize();
    std::fprintf(stderr, "real_audio_probe: sound %s\n", audio.enabled() ? "on" : "off");

    // Played straight after start-up, before the effects report Ready, as the deal of the
    // first round may be.
    const QFuture<void> playback = audio.play(*found);
    if (!QTest::qWaitFor([&] { return playback.isFinished(); }, 3000)) return 3;
    QTest::qWait(1300);
    return 0;
}
