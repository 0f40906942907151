// A second copy of the game, as far as the round counters go: records rounds into the given
// settings file through PlayStats and says "recorded" after each one, so that tests can run
// several at once, or kill one while it records.
//
//   play_stats_recorder <settings file> <rounds, 0 for no end> <won|lost> <pause between rounds,
//   ms>

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <memory>

#include "services/play_stats.h"
#include "services/settings_preferences_store.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: %s <settings file> <rounds> <won|lost> <pause ms>\n", argv[0]);
        return 2;
    }
    const QString file = args.at(1);
    const int rounds = args.at(2).toInt();
    const bool won = args.at(3) == QLatin1String("won");
    const int pauseMs = args.at(4).toInt();

    tavumo::PlayStats stats(
        [file] { return std::make_unique<tavumo::SettingsPreferencesStore>(file); });
    for (int round = 0; rounds == 0 || round < rounds; ++round) {
        const QFuture<void> recorded = stats.record(won);
        while (!recorded.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        std::printf("recorded\n");
        std::fflush(stdout);
        if (pauseMs > 0) QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    return 0;
}
