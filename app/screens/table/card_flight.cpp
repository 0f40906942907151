#include "screens/table/card_flight.h"

#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "widgets/card_painter.h"
#include "widgets/one_rect_repaint.h"

namespace tavumo {

CardFlight::CardFlight(QWidget* overlay, QPointF from, QPointF to, QSizeF cardSize,
                       std::optional<PlayingCard> face, int durationMs)
    : QWidget(overlay),
      from_(from),
      to_(to),
      cardSize_(std::max<qreal>(0, cardSize.width()), std::max<qreal>(0, cardSize.height())),
      face_(face),
      animation_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Never a window of its own, not even without an overlay.
    setAttribute(Qt::WA_DontShowOnScreen, overlay == nullptr);
    hide();

    // The card is drawn once, shadows and all, at the screen's pixel ratio: a frame only turns
    // and places this picture.
    const qreal reach = std::ceil(CardPainter::decorationFor(cardSize_, 0).shadowReach());
    imageBox_ = QRectF(-cardSize_.width() / 2 - reach, -cardSize_.height() / 2 - reach,
                       cardSize_.width() + 2 * reach, cardSize_.height() + 2 * reach);
    if (!cardSize_.isEmpty()) {
        const qreal ratio = overlay ? overlay->devicePixelRatioF() : 1.0;
        image_ = QPixmap((imageBox_.size() * ratio).toSize());
        image_.setDevicePixelRatio(ratio);
        image_.fill(Qt::transparent);
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card(QPointF(reach, reach), cardSize_);
        if (face_) {
            CardPainter::paintFace(painter, card, *face_);
        } else {
            CardPainter::paintBack(painter, card);
        }
    }

    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(std::max(0, durationMs));
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        showProgress(value.toReal());
        landOnTheNearestFrame();
    });
    // Landing is told from the event loop, not from inside the driver: the one who hears of it
    // may well delete the overlay, and with it this flight and its driver.
    connect(
        animation_, &QAbstractAnimation::finished, this, [this] { finish(false); },
        Qt::QueuedConnection);
    showProgress(0);
}

// Calls nothing: a flight destroyed before it ended goes with its overlay, whose owner is
// going too and must not be called back half-destroyed.
CardFlight::~CardFlight() = default;

void CardFlight::start(Ended ended) {
    if (started_ || ended_) return;
    started_ = true;
    onEnded_ = std::move(ended);
    if (parentWidget() == nullptr) {
        QMetaObject::invokeMethod(
            this, [this] { finish(false); }, Qt::QueuedConnection);
        return;
    }
    showProgress(0);
    raise();
    show();
    animation_->start();
}

// The animation's clock ticks once a frame and ends a flight at the first tick past its length:
// up to a whole frame late, with the card already still, and the table's answer (the card on the
// pile, the turn handed over) a frame later again. The flight lands on the tick nearest its end
// instead. Its last step is drawn at once, in that tick, and the table's answer straight after
// it: the answer (most of the table drawn again) never waits for a tick and then holds up the
// card's last step as well.
void CardFlight::landOnTheNearestFrame() {
    constexpr int kHalfFrameMs = 8;
    if (!started_ || ended_ || landing_ || animation_->state() != QAbstractAnimation::Running ||
        animation_->duration() - animation_->currentTime() > kHalfFrameMs) {
        return;
    }
    landing_ = true;
    showProgress(1.0);
    if (isVisible()) repaint();
    // From the event loop, as at the end (see the constructor).
    QMetaObject::invokeMethod(this, [this] { finish(false); }, Qt::QueuedConnection);
}

void CardFlight::cancel() {
    finish(true);
}

void CardFlight::finish(bool cancelled) {
    if (ended_) return;
    ended_ = true;
    animation_->stop();
    hide();
    deleteLater();
    // Last: the callback may take the overlay, and this flight with it, away at once.
    const Ended ended = std::move(onEnded_);
    onEnded_ = nullptr;
    if (ended) ended(cancelled);
}

QPointF CardFlight::centre() const {
    return pointAt(from_, to_, progress_);
}

qreal CardFlight::rotation() const {
    return rotationAt(progress_);
}

QPointF CardFlight::pointAt(QPointF from, QPointF to, qreal t) {
    return from + (to - from) * t;
}

qreal CardFlight::rotationAt(qreal t) {
    return (1 - t) * kLaunchTilt;
}

QRect CardFlight::areaAt(qreal t) const {
    QTransform turn;
    const QPointF centre = pointAt(from_, to_, t);
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(rotationAt(t));
    // Just large enough for the turned card; one pixel more for its smoothed edges.
    return turn.mapRect(imageBox_).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void CardFlight::showProgress(qreal t) {
    progress_ = t;
    const QRect area = areaAt(t);
    // Whatever the table laid out since the last frame (a card just drawn) stays beneath.
    if (isVisible()) raise();
    if (area == geometry()) {
        update();
    } else {
        placeInOneRepaint(this, area);
    }
}

void CardFlight::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(centre() - QPointF(pos()));
    painter.rotate(qRadiansToDegrees(rotation()));
    painter.drawPixmap(imageBox_.topLeft(), image_);
}

}  // namespace tavumo
