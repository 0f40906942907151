#include "widgets/sound_toggle.h"

#include <QPainter>
#include <QPainterPath>

#include "services/game_audio.h"
#include "theme/app_theme.h"

namespace tavumo {
namespace {

constexpr int kEdge = 40;  // the tap target around the 21-pixel icon

}  // namespace

SoundToggle::SoundToggle(QWidget* parent) : SoundToggle(GameAudio::instance(), parent) {}

SoundToggle::SoundToggle(GameAudio& audio, QWidget* parent)
    : QAbstractButton(parent), audio_(audio) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    audioListener_ = audio_.addListener([this] { sync(); });
    connect(this, &QAbstractButton::clicked, this, [this] { (void)audio_.toggle(); });
    sync();
}

QSize SoundToggle::sizeHint() const {
    return {kEdge, kEdge};
}

void SoundToggle::sync() {
    const QString hint =
        audio_.enabled() ? QStringLiteral("Mute sounds") : QStringLiteral("Enable sounds");
    setToolTip(hint);
    // Named by what pressing it does, as its tooltip says; described by the state it leaves, which
    // a screen reader says when it changes under the keyboard.
    setAccessibleName(hint);
    const QString state =
        audio_.enabled() ? QStringLiteral("Sounds are on") : QStringLiteral("Sounds are off");
    if (accessibleDescription() != state) setAccessibleDescription(state);
    update();
}

void SoundToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF icon(0, 0, kIconSize, kIconSize);
    icon.moveCenter(QRectF(rect()).center());
    if (isDown()) icon.translate(0, 1);
    paintSpeaker(painter, icon, audio_.enabled(), AppTheme::kAccentGold);
}

void SoundToggle::paintSpeaker(QPainter& painter, const QRectF& box, bool enabled,
                               const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24, box.height() / 24);
    // The speaker: a small box and its cone, in a 24 by 24 design.
    QPainterPath speaker;
    speaker.moveTo(3, 9);
    speaker.lineTo(7, 9);
    speaker.lineTo(12, 4);
    speaker.lineTo(12, 20);
    speaker.lineTo(7, 15);
    speaker.lineTo(3, 15);
    speaker.closeSubpath();
    painter.fillPath(speaker, color);
    QPen pen(color, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (enabled) {
        // Two sound waves.
        painter.drawArc(QRectF(9.5, 8.5, 7, 7), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(8, 4, 12, 16), -55 * 16, 110 * 16);
    } else {
        // Crossed out: a cross where the waves would be.
        painter.drawLine(QPointF(15, 9), QPointF(21, 15));
        painter.drawLine(QPointF(21, 9), QPointF(15, 15));
    }
    painter.restore();
}

}  // namespace tavumo
