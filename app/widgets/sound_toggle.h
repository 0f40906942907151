#pragma once

// The speaker button that mutes and unmutes every game sound. It shows the switch of the one
// GameAudio: a speaker with waves and "Mute sounds" while sounds are on, a crossed-out speaker
// and "Enable sounds" while they are off; every toggle on screen follows the same switch.
// Pressing it flips the switch, which GameAudio stores.

#include <QAbstractButton>

#include "models/observable.h"

namespace tavumo {

class GameAudio;

class SoundToggle : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kIconSize = 21;

    // Follows GameAudio::instance().
    explicit SoundToggle(QWidget* parent = nullptr);
    // Follows `audio`, which must outlive the toggle.
    explicit SoundToggle(GameAudio& audio, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The speaker, with waves or crossed out, in `color` inside `box`.
    static void paintSpeaker(QPainter& painter, const QRectF& box, bool enabled,
                             const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    GameAudio& audio_;
    Subscription audioListener_;
};

}  // namespace tavumo
