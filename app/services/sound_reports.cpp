/*
 * Sends each warning through Qt's log as one unquoted line; the folder warning alone remembers,
 * for the life of the process, what it has said.
 */
#include "services/sound_reports.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>

namespace tavumo {

void reportNothingCanSound() {
    qWarning().noquote() << QStringLiteral(
        "the game runs without sound: no sound server or sound device answers");
}

void reportMissingSoundFolder(const QString& filePath) {
    // No lock guards the set, so calls must not overlap.
    static QSet<QString> reported;
    const QString folder = QFileInfo(filePath).absolutePath();
    if (QFileInfo(folder).isDir() || reported.contains(folder)) return;
    reported.insert(folder);
    qWarning().noquote() << QStringLiteral(
                                "the game runs without sound: the sound folder %1 is missing")
                                .arg(folder);
}

}  // namespace tavumo
