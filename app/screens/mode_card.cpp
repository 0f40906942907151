/*
 * Draws a mode card by hand and measures it with the same numbers it is painted from. The mode
 * picks fixed colours, icon and texts, and the compact flag picks the sizes; painting, size hints
 * and text boxes look these up afresh on each call. A press starts an animation that drives one
 * progress value, and each change of that value repaints the card with a wider, fainter ripple.
 */
#include "screens/mode_card.h"

#include "screens/screen_icons.h"
#include "widgets/focus_ring.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tavumo {
namespace {

struct ModeLook {
    QRgb accent;
    QRgb panel;
    ScreenIcon icon;
    const char* title;
    const char* subtitle;
    const char* label;
};

// Any mode other than joker gets the classic look. Both looks are static, so the returned
// reference stays valid after the call.
const ModeLook& lookOf(GameMode mode) {
    static const ModeLook classic{0xFFE9C66B,
                                  0xFF294C3D,
                                  ScreenIcon::cardStack,
                                  "CLASSIC",
                                  "52 cards · The original game",
                                  "CLASSIC 52 cards"};
    static const ModeLook joker{
        0xFFEAA8A0,      0xFF343B32, ScreenIcon::sparkles, "JOKER", "54 cards · A little more wild",
        "JOKER 54 cards"};
    return mode == GameMode::joker ? joker : classic;
}

// The opacity replaces the colour's own alpha instead of scaling it, so an accent written with
// 0xFF comes out 14% opaque at 0.14.
QColor at(QRgb rgba, double opacity) {
    QColor c = QColor::fromRgba(rgba);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

struct Metrics {
    int height, radius, padding, tile, icon, title, subtitle, arrow;
};
// The values are matched to the fields by position alone, so a change in the struct's order must
// be repeated in both rows.
Metrics metricsOf(bool compact) {
    return compact ? Metrics{94, 18, 14, 50, 26, 20, 12, 22}
                   : Metrics{140, 22, 22, 68, 36, 28, 15, 28};
}

}  // namespace

ModeCard::ModeCard(GameMode mode, bool compact, QWidget* parent)
    : QAbstractButton(parent), mode_(mode), rippleAnimation_(new QVariantAnimation(this)) {
    const ModeLook& look = lookOf(mode);
    setObjectName(mode == GameMode::joker ? QStringLiteral("mode-joker")
                                          : QStringLiteral("mode-classic"));
    // This text is not what the card shows: paintEvent draws the title and subtitle from the look
    // instead.
    setText(QString::fromUtf8(look.label));
    setAccessibleName(QString::fromUtf8(look.label));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rippleAnimation_->setStartValue(0.0);
    rippleAnimation_->setEndValue(1.0);
    rippleAnimation_->setDuration(450);
    rippleAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(rippleAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        ripple_ = v.toDouble();
        update();
    });
    // The animation ends with the ripple at 1, which would still tint the card at 0.16 * 0.4 =
    // 0.064; zero makes paintEvent leave it out.
    connect(rippleAnimation_, &QVariantAnimation::finished, this, [this] {
        ripple_ = 0;
        update();
    });
    setCompact(compact);
}

QString ModeCard::title() const {
    return QString::fromUtf8(lookOf(mode_).title);
}
QString ModeCard::subtitle() const {
    return QString::fromUtf8(lookOf(mode_).subtitle);
}

// The fixed height and the ring's radius are stored outside the card's metrics, so they are set
// again here. The minimum width changes with the font sizes too, hence the updateGeometry call.
void ModeCard::setCompact(bool compact) {
    compact_ = compact;
    setFixedHeight(metricsOf(compact).height);
    FocusRing::setCornerRadius(this, metricsOf(compact).radius);
    updateGeometry();
    update();
}

QSize ModeCard::sizeHint() const {
    return {420, metricsOf(compact_).height};
}
QFont ModeCard::titleFont() const {
    QFont titleFont = font();
    titleFont.setPixelSize(metricsOf(compact_).title);
    titleFont.setWeight(QFont::Black);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return titleFont;
}

QFont ModeCard::subtitleFont() const {
    QFont subtitleFont = font();
    subtitleFont.setPixelSize(metricsOf(compact_).subtitle);
    return subtitleFont;
}

namespace {

// The room the card keeps beside its texts: padding, tile and arrow.
double besideText(const Metrics& m) {
    // At full size this is 22 + 68 + 17.6 + 8 + 28 + 22 = 165.6 pixels, compact 119.2. The terms
    // have to match the margins titleRect takes off, or a card at its minimum width would not have
    // room for its text.
    return m.padding + m.tile + m.padding * 0.8 + 8 + m.arrow + m.padding;
}

}  // namespace

QSize ModeCard::minimumSizeHint() const {
    const Metrics m = metricsOf(compact_);
    const QFontMetricsF tm(titleFont());
    const QFontMetricsF sm(subtitleFont());
    // The title must fit on one line, the subtitle only word by word, so the widest of the title
    // and the single words decides.
    double text = tm.horizontalAdvance(title());
    for (const QString& word : subtitle().split(u' ', Qt::SkipEmptyParts)) {
        text = std::max(text, sm.horizontalAdvance(word));
    }
    // Rounding up and the extra pixel keep fractions of a text's width from forcing another line
    // break.
    return {static_cast<int>(std::ceil(besideText(m) + text)) + 1, m.height};
}

QRectF ModeCard::titleRect() const {
    const Metrics m = metricsOf(compact_);
    const double left = m.padding + m.tile + m.padding * 0.8;
    const double right = width() - m.padding - m.arrow - 8;
    const QFontMetricsF tm(titleFont());
    const QFontMetricsF sm(subtitleFont());
    // The box is as wide as the text column and, at 1e4, taller than any wrapped subtitle, so only
    // the width limits the measured text.
    const double subtitleHeight =
        sm.boundingRect(QRectF(0, 0, right - left, 1e4), Qt::TextWordWrap, subtitle()).height();
    const double gap = compact_ ? 2 : 6;
    // Title, gap and subtitle are centred as one block: with texts 34 and 18 high on a 140 pixel
    // card, the top is (140 - 34 - 6 - 18) / 2 = 41.
    const double top = (height() - tm.height() - gap - subtitleHeight) / 2.0;
    return {left, top, right - left, tm.height()};
}

QRectF ModeCard::subtitleRect() const {
    const QRectF titleBox = titleRect();
    const QFontMetricsF sm(subtitleFont());
    // Measured at the title's width with the same gap, as in titleRect; if the two differed, the
    // block would no longer be centred.
    const double subtitleHeight =
        sm.boundingRect(QRectF(0, 0, titleBox.width(), 1e4), Qt::TextWordWrap, subtitle())
            .height();
    const double gap = compact_ ? 2 : 6;
    return {titleBox.left(), titleBox.bottom() + gap, titleBox.width(), subtitleHeight};
}

void ModeCard::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    // The base class ignores presses that do not count for the button, such as the right mouse
    // button, and those start no ripple.
    if (!event->isAccepted()) return;
    rippleCentre_ = event->position();
    // Starting a running animation has no effect, so it is stopped first and a quick second press
    // begins again from its own point.
    rippleAnimation_->stop();
    rippleAnimation_->start();
}

void ModeCard::paintEvent(QPaintEvent*) {
    const ModeLook& look = lookOf(mode_);
    const Metrics m = metricsOf(compact_);
    const QColor accent = QColor::fromRgba(look.accent);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Half of the 1.5 pixel border falls outside the path, and the 0.75 inset keeps that half
    // within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(box, m.radius, m.radius);
    p.fillPath(shape, QColor::fromRgba(look.panel));
    if (isDown() || underMouse()) p.fillPath(shape, at(0xFFFFFFFF, isDown() ? 0.06 : 0.03));
    if (ripple_ > 0) {
        p.save();
        // The circle outgrows the card, so it is clipped to the rounded shape; the save and
        // restore keep the clip off the later drawing.
        p.setClipPath(shape);
        // The full reach is the card's diagonal, so the circle covers the whole card even when the
        // press was in a corner.
        const double reach = std::hypot(width(), height()) * ripple_;
        p.setPen(Qt::NoPen);
        p.setBrush(at(look.accent, 0.16 * (1.0 - ripple_ * 0.6)));
        p.drawEllipse(rippleCentre_, reach, reach);
        p.restore();
    }
    p.setPen(QPen(at(look.accent, 0.55), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    // The icon on its tinted tile.
    const QRectF tile(m.padding, (height() - m.tile) / 2.0, m.tile, m.tile);
    p.setPen(QPen(at(look.accent, 0.35), 1));
    p.setBrush(at(look.accent, 0.14));
    p.drawRoundedRect(tile, m.tile * 0.24, m.tile * 0.24);
    const double inset = (m.tile - m.icon) / 2.0;
    paintScreenIcon(p, look.icon, tile.adjusted(inset, inset, -inset, -inset), accent);

    // The arrow at the right end.
    const QRectF arrow(width() - m.padding - m.arrow, (height() - m.arrow) / 2.0, m.arrow, m.arrow);
    paintScreenIcon(p, ScreenIcon::arrowForward, arrow, accent);

    // Title above subtitle, between the tile and the arrow; a narrow card wraps the subtitle.
    p.setFont(titleFont());
    p.setPen(QColor::fromRgba(0xFFFFFAEF));
    p.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter, title());
    p.setFont(subtitleFont());
    p.setPen(at(0xFFFFFAEF, 0.72));
    p.drawText(subtitleRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle());
}

}  // namespace tavumo
